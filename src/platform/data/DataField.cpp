#include "platform/data/DataField.h"
