#include "platform/data/DataSet.h"

DataSet::DataSet(QObject* parent) : QObject(parent) {}

DataSet::~DataSet() = default;
