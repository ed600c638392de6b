#include "views/org/TcAgencyProposal.h"

#include "storage/TcDbHelper.h"
#include "views/ViewFixture.h"

#include <QRegularExpression>

class TcAgencyProposalTest : public ViewFixture
{
};

// Each known region is a territory of the classifier, and its body, found in
// the reference, names it: the table agrees with the data it points into.
TEST_F(TcAgencyProposalTest, EachKnownRegionIsNamedByItsBody)
{
    const QStringList common{"Муниципальные", "Республики", "Российской", "Федерации"};
    for (const QString& prefix : TcAgencyProposal::KnownRegions()) {
        const QString code = prefix.leftJustified(8, QLatin1Char('0'));
        const QString region = TcDbHelper::SprScalarString("region", "select [region] from [oktmo] where [oktmo] = \""
                                                                         + code + "\"");
        ASSERT_FALSE(region.isEmpty()) << code.toStdString();
        const int body = TcAgencyProposal::ForOktmo(code);
        ASSERT_GT(body, 0) << code.toStdString();
        const QString name = TcDbHelper::SprScalarString("full_name", "select [full_name] from [rpn] where [id] = "
                                                                          + QString::number(body));
        bool named = false;
        for (const QString& word : region.split(QRegularExpression(QStringLiteral("[\\s()]+")), Qt::SkipEmptyParts))
            if (word.at(0).isUpper() && !common.contains(word) && name.contains(word.left(5)))
                named = true;
        EXPECT_TRUE(named) << region.toStdString() << " / " << name.toStdString();
    }
}

// Regions whose body the reference does not name get none: the user chooses.
TEST_F(TcAgencyProposalTest, OtherRegionsGetNone)
{
    for (const char* code : {"01000000", "11000000", "80701000", "", "4"})
        EXPECT_EQ(TcAgencyProposal::ForOktmo(QString::fromLatin1(code)), 0) << code;
    EXPECT_GT(TcAgencyProposal::ForOktmo(QStringLiteral("11811000")), 0);
}
