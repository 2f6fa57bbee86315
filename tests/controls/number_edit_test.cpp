/*
 * Checks which typed characters a whole-number field accepts and which changes it reports: setting
 * a value in code and emptying the field both stay silent.
 */
#include "controls/number_edit.h"

#include "support/ui/ui_test.h"

namespace {

using NumberEditTest = UiTest;

TEST_F(NumberEditTest, TakesOnlyDigitsWithinItsRangeAndReportsOnlyNumbersThatTheUserEntered) {
    WholeNumberEdit edit(7, "delay", nullptr, 600);
    std::vector<int> reported;
    QObject::connect(&edit, &WholeNumberEdit::ValueEdited, [&](int n) { reported.push_back(n); });
    Show(edit);
    edit.SetValue(8);
    Retype(edit, "");
    EXPECT_EQ(edit.Value(), std::nullopt);
    // After 6 and 0, the 1 would make 601, above the limit of 600, so it is refused and the last 0
    // completes 600.
    Type(edit, "-+6. ,a六010");
    EXPECT_EQ(edit.Value(), 600);
    EXPECT_EQ(reported, (std::vector{6, 60, 600}));
}

}  // namespace
