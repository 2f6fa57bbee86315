/*
 * Checks that a counted object dies with its last handle, whatever type that handle has, and that
 * the growing array fills gaps with zeros and gains room by doubling.
 */
#include <gmock/gmock.h>

#include "base/counted_ptr.h"
#include "base/grow_array.h"

TEST(CountedPtr, TheLastHandleOfAnyTypeDeletesTheObject) {
    struct Base {};
    struct Derived : Base {
        explicit Derived(int& counter) : deleted(counter) {}
        ~Derived() { ++deleted; }
        int& deleted;
    };
    int deleted = 0;
    auto first = MakeCounted<Derived>(deleted);
    CountedPtr<Base> second = first;
    // Taking the same object again must not count it twice, or the last release below would not
    // delete it.
    second = first;
    first.Reset();
    EXPECT_FALSE(first);
    EXPECT_EQ(deleted, 0);
    second = first;
    EXPECT_EQ(deleted, 1);
}

TEST(GrowArray, DoublesAndReadsSkippedElementsAsZero) {
    CGrowArray<float> values(900);
    values.SetAt(1, 9);
    values.Clear();
    values.SetAt(0, 2.5f);
    values.SetAt(3, 1);
    EXPECT_THAT(values.GetData(), testing::ElementsAre(2.5f, 0, 0, 1));

    values.SetAt(2000, 4);
    EXPECT_EQ(values.GetCount(), 2001);
    EXPECT_EQ(values.GetData()[0], 2.5f);

    // Index 2000 took the room from 900 over 1800 to 3600, so 3599 is the last index that fits
    // without a move.
    const float* storage = values.GetData().data();
    values.SetAt(3599, 5);
    EXPECT_EQ(values.GetData().data(), storage) << "900 doubled twice";
}
