#include "shell/TFrmSkinManager.h"

#include "views/ViewFixture.h"
#include "views/oktmo/TFrmAddOktmo.h"
#include "views/period/TFraMainQuarterPanel.h"

#include <QColor>
#include <QImage>
#include <QLineEdit>

namespace {

class TFrmSkinManagerTest : public ViewFixture
{
protected:
    // The colour in the middle of the field's left margin, where no text is.
    static QColor Background(QLineEdit* field)
    {
        field->ensurePolished();
        const QImage image = field->grab().toImage();
        return image.pixelColor(4, image.height() / 2);
    }
};

} // namespace

// Fields the user cannot type into (the code of "Добавление ОКТМО", the
// quarter header, which its dialog edits) look like the window around them;
// an editable field stays white.
TEST_F(TFrmSkinManagerTest, ReadOnlyFieldsDoNotLookEditable)
{
    const TFrmSkinManager skin;
    const Node quarter = AddQuarter(AddYear(AddOrg()));
    TFrmAddOktmo dialog(nullptr, quarter.quarter);
    TFraMainQuarterPanel panel;
    QLineEdit editable;
    editable.resize(200, 24);
    const QColor white = Background(&editable);
    EXPECT_EQ(white, QColor(Qt::white));

    for (QLineEdit* field : {Child<QLineEdit>(dialog, "edtOktmo"), Child<QLineEdit>(panel, "txtDirector"),
                             Child<QLineEdit>(panel, "txtNumCorr")}) {
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->isReadOnly()) << field->objectName().toStdString();
        EXPECT_NE(Background(field), white) << field->objectName().toStdString();
    }
}
