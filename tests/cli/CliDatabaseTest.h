#pragma once

#include "cli/CliRun.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

// A fresh pair of databases made by `init` in a temporary folder, for tests
// that set up their data through the command line.
class CliDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_EQ(Cli({"init", "--dir", Dir()}).exitCode, 0);
    }

    CliRun Cli(const QStringList& args) { return RunCli(args, Dir()); }
    CliRun Sql(const QStringList& statements) { return Cli(QStringList{"sql", "--dir", Dir()} + statements); }
    QString Dir() const { return m_dir.path(); }

    // The money columns of an OKTMO section, which have no default, and as
    // many zeros.
    static QString SectionMoney()
    {
        return QStringLiteral("[sum_noprivelege], [pdv], [vsv], [slv], [pay_transport], [pds], [vss], [sls], "
                              "[garbage_lim], [garbage_overlim], [privelege_mp], [privelege_scb], "
                              "[privelege_sewage], [total]");
    }
    static QString SectionZeros() { return QStringLiteral("0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0"); }

private:
    QTemporaryDir m_dir;
};
