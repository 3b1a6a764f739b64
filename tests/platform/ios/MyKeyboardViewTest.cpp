/*
 * Checks how MyKeyboardView turns edits into delegate calls. An ordinary edit is first offered to
 * the delegate and, once accepted, applied and reported with the full new text. The cases run in
 * order on one view, so each starts from the text the one before left.
 */
#include "nxkit/platform/ios/MyKeyboardView.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingKeyboardDelegate : public MyKeyboardView::Delegate {
public:
    void onTextChanged(ZString* text) override { calls.push_back("text " + text->getUtf8String()); }
    bool shouldChangeText(ZString* replacement, ZRange range) override
    {
        calls.push_back("ask " + replacement->getUtf8String() + " " + std::to_string(range.location) + "," + std::to_string(range.length));
        // Refuses "x" and accepts everything else.
        return replacement->getUtf8String() != "x";
    }
    void onReturnPressed() override { calls.push_back("return"); }
    void onSelectionChanged(ZRange selection) override { calls.push_back("selection " + std::to_string(selection.location)); }

    std::vector<std::string> calls;
};

struct KeyCase {
    const char* name;
    ZRange range;
    const char* replacement;
    bool accepted;
    std::vector<std::string> calls;
};

TEST(MyKeyboardView, EditsGoThroughTheDelegate)
{
    // The delegate sees the range as given, while the view limits it to the text: 5,3 on "cb"
    // appends and gives "cbd". A return is reported by its own call, without a question, and is
    // not inserted.
    const KeyCase cases[] = {
        {"typing", {0, 0}, "ab", true, {"ask ab 0,0", "text ab"}},
        {"refused", {2, 0}, "x", false, {"ask x 2,0"}},
        {"return", {2, 0}, "\n", false, {"return"}},
        {"replacing", {0, 1}, "c", true, {"ask c 0,1", "text cb"}},
        {"range past the end", {5, 3}, "d", true, {"ask d 5,3", "text cbd"}},
        {"deleting", {2, 1}, "", true, {"ask  2,1", "text cb"}},
    };
    RecordingKeyboardDelegate delegate;
    MyKeyboardView view(&delegate);
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        delegate.calls.clear();
        EXPECT_EQ(c.accepted, view.replaceCharacters(c.range, ZString::createWithUtf8(c.replacement)));
        EXPECT_EQ(c.calls, delegate.calls);
    }
    delegate.calls.clear();
    view.setSelection({2, 0});
    // The text is "cb", so 3 lies past its end; the selection stays at 2 and is not reported
    // again.
    view.setSelection({3, 0});
    EXPECT_EQ(std::vector<std::string>{"selection 2"}, delegate.calls);
    ZAutoreleasePool::drain();
}

TEST(MyKeyboardView, WithoutADelegateEveryEditIsRefused)
{
    MyKeyboardView view(nullptr);
    // With nobody to ask, the answer is no and the text stays empty.
    EXPECT_FALSE(view.replaceCharacters({0, 0}, ZString::createWithUtf8("a")));
    EXPECT_TRUE(view.text().empty());
    ZAutoreleasePool::drain();
}

} // namespace
