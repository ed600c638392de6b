/*
 * Tests the window that merges sections of a quarter sharing an OKTMO code. The merge is done when
 * the window is built: it lists one line per merged code, keeps one section, moves the other's
 * type_nv and transport rows onto it, and clears the marker.
 */
#include "repair/TFrmMergeOktmo.h"

#include "repair/RepairWizardFixture.h"

#include <QLabel>
#include <QListWidget>

// Two sections of the quarter with the code of Tyumen: the one whose OKATO
// code sorts first stays and takes the other's transport section and rows.
TEST_F(RepairWizardFixture, TheMergeJoinsTheSectionsAsItOpensAndListsThem)
{
    // Created before the other section, so the kept section is chosen by OKATO order, not by
    // creation order.
    const Node second = AddNv(Section("71401000002", "71701000"), 2);
    const Node first = AddNv(Section("71401000001", "71701000"), 1);
    // A transport row on the section that is removed.
    AddRow("transport", second, {"total"}, {"5"});
    // A section with a different code, which must not be merged.
    Section("71405000000", "71705000");
    TcDbHelper::Exec("update [org] set [name] = \"ООО Тест\"");
    // The marker makes the merge run; it must be cleared afterwards.
    TcLocalConfig::SetVal(TcUpdateMarkers::DuplicatedOktmo(), "1");

    TFrmMergeOktmo merge(nullptr);
    merge.show();
    EXPECT_EQ(merge.objectName(), "TFrmMergeOktmo");
    EXPECT_EQ(merge.windowTitle(), "Объединение территорий");
    EXPECT_EQ(Child<QLabel>(merge, "lblText")->text(),
              "Следующие территории с одинаковыми кодами ОКТМО были объединены.");
    auto* list = Child<QListWidget>(merge, "lstMerged");
    ASSERT_EQ(list->count(), 1);
    // One line per duplicated code, with the organisation name, the quarter and the count, here 2.
    EXPECT_EQ(list->item(0)->text(), "ООО Тест: имеются дубликаты ОКТМО 71701000 в 1 кв 2014 г. (2 шт.)");

    EXPECT_EQ(TcDbHelper::Count("object", "where [oktmo] = \"71701000\""), 1);
    EXPECT_EQ(TcDbHelper::Count("object", "where [id_object] = " + Num(first.object)), 1);
    // Both nv rows now belong to the kept section.
    EXPECT_EQ(TcDbHelper::Count("type_nv", "where [id_object] = " + Num(first.object)), 2);
    EXPECT_EQ(TcDbHelper::Count("transport", "where [id_obj] = " + Num(first.object)), 1);
    EXPECT_FALSE(TcLocalConfig::Exists(TcUpdateMarkers::DuplicatedOktmo()));
    Child<QPushButton>(merge, "btnClose")->click();
    EXPECT_FALSE(merge.isVisible());
}
