/*
 * Drives the experiment design form with simulated typing, pasting and dropping, and compares what
 * the grid shows with what the database holds. The fixture creates an experiment and then builds
 * the page in a frame. Most tests type a name first, because entries made before that are not
 * kept. Row() and Stored() render a group in the same "A|3" form, so screen and store can be
 * checked against equal strings. Messages sent to g_pDesignTab tell the page that globals such as
 * g_pPlatform or g_bExperimentBegun have changed.
 */
#include "app/design_page.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <gmock/gmock.h>

#include "base/text.h"
#include "store/experiment_texts.h"
#include "support/app/application_test.h"
#include "support/pages/test_frame.h"
#include "support/store/sample_data.h"
#include "support/ui/input.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class DesignPage : public UiTest {
public:
    DesignPage() {
        store.NewExperiment();
        frame.emplace(kDesignPage, NewPage<CNewExprForm>);
    }

    QLineEdit& Name() { return Find<QLineEdit>(*frame, "experimentNameEdit"); }
    CGridCtrl& Grid() { return Find<CGridCtrl>(*frame, "groupGrid"); }

    // The old page is destroyed before the store reopens, and the new one learns of the loaded
    // experiment from the message. A failed ASSERT_TRUE leaves only this helper: the calling test
    // goes on with an empty frame.
    void Reopen(QSize size = {1366, 700}) {
        frame.reset();
        ASSERT_TRUE(store.Reopen());
        frame.emplace(kDesignPage, NewPage<CNewExprForm>, size);
        SendMessage(g_pDesignTab, WM_EXPERIMENT_OPENED{});
    }

    // Goes through the real clipboard and Ctrl+V. Tabs move one column to the right and newlines
    // one row down, starting from the clicked cell.
    void Paste(int row, int column, const char* text) {
        QApplication::clipboard()->setText(text);
        ClickCell(Grid(), row, column);
        PressKey(Grid(), Qt::Key_V, Qt::ControlModifier);
    }

    /// A row's cells without its label, as "A|3".
    std::string Row(int row) {
        // Column 0 holds the label. With two data columns, an empty row therefore reads "|", not
        // "".
        std::string text = Grid().GetItemText(row, 1);
        for (int column = 2; column < Grid().GetColumnCount(); ++column) {
            text += '|' + Grid().GetItemText(row, column);
        }
        return text;
    }

    /// The groups in the database, in the same form.
    std::vector<std::string> Stored() {
        std::vector<std::string> rows;
        // Text that cannot be read as a model gives an empty list, just as an experiment without
        // groups does.
        const auto model = ReadAnimalInfo(store.Query("SELECT AnimalInfo FROM ExperimentResult"));
        for (const AnimalGroup& group : model ? model->GetGroups() : std::vector<AnimalGroup>()) {
            rows.push_back(group.name + '|' + std::to_string(group.animalCount));
            // An empty field value still adds its separator: "A|3|" means one blank field and
            // "A|3" means no field at all.
            for (const std::string& value : group.values) rows.back() += '|' + value;
        }
        return rows;
    }

    // Members are destroyed in reverse order, so the frame and its page go before the store they
    // work on.
    TestStore store;
    std::optional<TestFrame> frame;
};

TEST_F(DesignPage, StoresAndAnnouncesEveryChangeOnceThereIsAName) {
    TypeCell(Grid(), 1, 1, "early");
    EXPECT_EQ(Row(1), "|");

    Type(Name(), "ab");
    EXPECT_EQ(store.Query("SELECT Name FROM ExperimentResult"), "ab");
    // The count comes before the name here; the row becomes one group, A with 4 animals, whose ID
    // is 3 like its row.
    TypeCell(Grid(), 3, 2, "4");
    TypeCell(Grid(), 3, 1, "A");
    EXPECT_THAT(Stored(), ElementsAre("A|4"));
    EXPECT_EQ(g_pAnimalGroups->GetGroupID("A"), 3);
    // The two keystrokes of "ab" and the two cell entries make four messages. The entry refused
    // before there was a name adds none.
    EXPECT_THAT(frame->TakeMessages(kAcquisitionPage),
                ElementsAre("WM_DESIGN_CHANGED a", "WM_DESIGN_CHANGED ab", "WM_DESIGN_CHANGED",
                            "WM_DESIGN_CHANGED"));
}

TEST_F(DesignPage, StoresWhatIsPastedCutDeletedAndDropped) {
    Type(Name(), "x");
    Paste(1, 1, "A\t3\nB\t4\nC\t5\n");
    EXPECT_THAT(Stored(), ElementsAre("A|3", "B|4", "C|5"));
    // Cutting a name removes the whole group, while deleting a count only sets it to 0: A
    // disappears and C stays as "C|0".
    ClickCell(Grid(), 1, 1);
    PressKey(Grid(), Qt::Key_X, Qt::ControlModifier);
    ClickCell(Grid(), 3, 2);
    PressKey(Grid(), Qt::Key_Delete);
    EXPECT_THAT(Stored(), ElementsAre("B|4", "C|0"));

    QMimeData dragged;
    dragged.setText("7");
    const QPoint at = Grid().GetCellRect(2, 2).center();
    // Cell (2, 2) is B's count, so the dropped text turns 4 into 7. Both events go to the
    // viewport, where a scrolling Qt widget receives its drags.
    QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(Grid().viewport(), &enter);
    QApplication::sendEvent(Grid().viewport(), &drop);
    EXPECT_THAT(Stored(), ElementsAre("B|7", "C|0"));
}

TEST_F(DesignPage, ARefusedEntryLeavesCellAndGroupAsTheyWere) {
    Type(Name(), "x");
    Paste(1, 1, "A\t3\nB\t4");
    // This track puts group A in use, while B stays free. Refusals in row 1 below therefore come
    // from A's data, and those in row 2 from the entered value itself.
    AddTrack("A-动物 1-1");
    const std::string tooLong(52, 'n');
    const struct {
        int row, column;
        const char *text, *refusal;
    } kCases[] = {
        {2, 1, "A", "不能创建两个同名的动物分组"},
        {2, 1, tooLong.c_str(), "过长"},
        {2, 2, "1001", "最多1000"},
        {2, 2, "99999999999", "最多1000"},
        {1, 2, "2", "减少动物个数会影响实验数据"},
        {1, 1, "renamed", "不能修改或删除分组名称"},
    };
    // Each entry is tried by typing and by pasting, hence two equal notices per case. The
    // eleven-digit count does not fit in 32 bits and must get the same refusal as 1001, not wrap
    // round to an accepted number.
    for (const auto& entry : kCases) {
        TypeCell(Grid(), entry.row, entry.column, entry.text);
        Paste(entry.row, entry.column, entry.text);
        EXPECT_THAT(notices.TakeTexts(),
                    ElementsAre(HasSubstr(entry.refusal), HasSubstr(entry.refusal)));
    }
    Paste(2, 2, "-1");
    ClickCell(Grid(), 1, 1);
    PressKey(Grid(), Qt::Key_Delete);
    EXPECT_EQ(notices.Take().size(), 2u);
    EXPECT_EQ(Row(1) + ' ' + Row(2), "A|3 B|4");

    // Only lowering the count of a group in use is refused: A may grow from 3 to 5, and B, which
    // has no track, may shrink from 4 to 1.
    TypeCell(Grid(), 1, 2, "5");
    TypeCell(Grid(), 2, 2, "1");
    EXPECT_THAT(Stored(), ElementsAre("A|5", "B|1"));
}

TEST_F(DesignPage, BeginningLocksTheNameAndTheGroupsInUse) {
    Type(Name(), "x");
    Paste(1, 1, "A\t3\nB\t4");
    // The flag is set without the message, so the name box is still enabled and the refusal has to
    // come from the edit itself, which puts "x" back.
    g_bExperimentBegun = true;
    Type(Name(), "y");
    EXPECT_THAT(notices.TakeTexts(), ElementsAre("实验已经开始,不能修改实验名称"));
    EXPECT_EQ(Name().text(), "x");

    // The lock follows the tracks: B's name is fixed while its count stays open, and A, without a
    // track, can still be renamed.
    AddTrack("B-动物 1-1");
    SendMessage(g_pDesignTab, WM_EXPERIMENT_BEGUN{});
    EXPECT_FALSE(Name().isEnabled());
    EXPECT_TRUE(Grid().IsCellEditable(1, 1));
    EXPECT_FALSE(Grid().IsCellEditable(2, 1));
    EXPECT_TRUE(Grid().IsCellEditable(2, 2));
}

TEST_F(DesignPage, AnExperimentWithoutANameCanStillBeGivenOne) {
    g_bExperimentBegun = true;
    SendMessage(g_pDesignTab, WM_EXPERIMENT_BEGUN{});
    // The name is taken letter by letter, so the first accepted letter must not lock the box
    // against the rest.
    Type(Name(), "late");
    EXPECT_EQ(g_pExperiment->GetName(), "late");
    Retype(Name(), "");
    Reopen();
    Type(Name(), "later");
    EXPECT_EQ(store.Query("SELECT Name FROM ExperimentResult"), "later");
}

TEST_F(DesignPage, EachRowOfAnOpenedExperimentEditsItsOwnGroup) {
    Type(Name(), "x");
    // Rows 3 and 4 give these groups IDs that no longer match their rows after reopening, when
    // they move up to rows 1 and 2. An entry in row 3 must then create C and not overwrite A.
    Paste(3, 1, "A\t3\nB\t4");
    Reopen();
    EXPECT_FALSE(Grid().IsCellEditable(1, 1));
    TypeCell(Grid(), 2, 2, "7");
    Paste(3, 1, "C\t1");
    // Row 19 is the last one, as the count of 20 includes the header row.
    Paste(19, 1, "D\t2");
    EXPECT_THAT(Stored(), ElementsAre("A|3", "B|7", "C|1", "D|2"));
    EXPECT_EQ(Grid().GetRowCount(), 20);
}

TEST_F(DesignPage, AllStoredGroupsAreShownHoweverLowTheWindow) {
    Type(Name(), "x");
    // SetGroup bypasses the page, so the groups must be saved explicitly. Twenty groups need rows
    // 1 to 20, one more than the grid otherwise offers.
    for (int id = 0; id < 20; ++id) g_pAnimalGroups->SetGroup(id, Format("G%d", id), 1, {});
    g_pExperiment->SaveAnimalInfo();
    Reopen({1366, 400});
    TypeCell(Grid(), 20, 2, "9");
    EXPECT_EQ(Row(20), "G19|9");
    EXPECT_EQ(Stored().front() + ' ' + Stored().back(), "G0|1 G19|9");
}

TEST_F(DesignPage, FieldColumnsFollowThePlatformAndShowWhatIsStored) {
    Type(Name(), "x");
    g_pPlatform = MakePlatform("P", 1);
    g_pPlatform->AddAnimalField({"体重", CAnimalField::kNumeric, "g", ""});
    g_pPlatform->AddAnimalField({"性别", CAnimalField::kText, "", ""});
    SendMessage(g_pDesignTab, WM_ANIMAL_FIELDS_CHANGED{});
    Paste(1, 1, "A\t3");
    // The numeric field drops the letter, so "2x5" is kept as 25.
    TypeCell(Grid(), 1, 3, "2x5");
    TypeCell(Grid(), 1, 4, "雄");
    ASSERT_TRUE(StoreCurrentPlatform() && g_pExperiment->AdoptPlatform("P"));
    Reopen();
    EXPECT_EQ(Row(0), "实验分组|动物数量|体重(g)|性别");
    EXPECT_EQ(Row(1), "A|3|25|雄");

    // Values are held by position. After the first field is deleted, the remaining column must not
    // show its 25; it starts out blank, in the grid and in the database.
    g_pPlatform->DeleteAnimalField("体重");
    SendMessage(g_pDesignTab, WM_ANIMAL_FIELDS_CHANGED{});
    EXPECT_EQ(Row(1), "A|3|");
    EXPECT_THAT(Stored(), ElementsAre("A|3|"));
    TypeCell(Grid(), 1, 3, "雌");
    EXPECT_THAT(Stored(), ElementsAre("A|3|雌"));

    g_pPlatform.reset();
    SendMessage(g_pDesignTab, WM_ANIMAL_FIELDS_CHANGED{});
    EXPECT_EQ(Row(1), "A|3");
    EXPECT_THAT(Stored(), ElementsAre("A|3"));
    EXPECT_THAT(notices.Take(), IsEmpty());
}

TEST_F(DesignPage, OpeningWarnsOfValuesThatAFieldDeletedSinceHasShifted) {
    Type(Name(), "x");
    g_pPlatform = MakePlatform("P", 1);
    g_pPlatform->AddAnimalField({"年龄", CAnimalField::kNumeric, "周", ""});
    ASSERT_TRUE(StoreCurrentPlatform() && g_pExperiment->AdoptPlatform("P"));
    // The platform has one field, so two values signal a shift, but only if they are not blank:
    // {"25", "8"} warns and {"", ""} does not. The last case puts the surplus on the animal
    // instead of the group.
    const struct {
        FieldValues ofGroup, ofAnimal;
        std::size_t warnings;
    } kCases[] = {
        {{"8"}, {"9"}, 0}, {{"", ""}, {}, 0}, {{"25", "8"}, {}, 1}, {{"", ""}, {"25", "8"}, 1}};
    for (const auto& entry : kCases) {
        // The group has to be set first, because it brings the animal that the next line looks up.
        g_pAnimalGroups->SetGroup(0, "A", 1, entry.ofGroup);
        g_pAnimalGroups->FindAnimal("A-动物 1")->SetFieldValues(entry.ofAnimal);
        ASSERT_TRUE(g_pExperiment->SaveAnimalInfo());
        Reopen();
        EXPECT_EQ(notices.Take().size(), entry.warnings);
    }
}

}  // namespace
