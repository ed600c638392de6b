#include "model/TSolidModel.h"

#include "storage/TcSqlLiteral.h"
#include "storage/TcStorage.h"

TModelValues TSolidModel::DefaultFactors()
{
    return {
        {TModelField(QStringLiteral("cb1"), QStringLiteral("LONG")), TcSqlLiteral::Integer(0)},
        {TModelField(QStringLiteral("cb2"), QStringLiteral("LONG")), TcSqlLiteral::Integer(0)},
        {TModelField(QStringLiteral("atmosphere_factor_id"), QStringLiteral("LONG")), TcSqlLiteral::Integer(8)},
        {TModelField(QStringLiteral("water_factor_id"), QStringLiteral("LONG")), TcSqlLiteral::Integer(66)},
        {TModelField(QStringLiteral("cf"), QStringLiteral("DOUBLE")), TcSqlLiteral::Float(0.25)},
        {TModelField(QStringLiteral("rbK"), QStringLiteral("DOUBLE")), TcSqlLiteral::Float(1.0)},
        {TModelField(QStringLiteral("rbk_enabled"), QStringLiteral("YESNO")), TcSqlLiteral::Boolean(false)},
        {TModelField(QStringLiteral("s_dop"), QStringLiteral("DOUBLE")), TcSqlLiteral::Float(0.75)},
    };
}

void TSolidModel::BindDefaultFactors()
{
    TcStorage::Exec(UpdateSql(DefaultFactors()));
}
