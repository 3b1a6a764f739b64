/*
 * Exercises typing into text fields through the static side of EditableText: one field at a time
 * holds the focus, and receiveText and receiveBackspace act on that field or return false when
 * there is none. The fixture hooks textInputSwitch and records each call, so a test can compare
 * the exact sequence of on and off requests. Fields are made with a box font, which makes their
 * width predictable for the touch test.
 */
#include "nxkit/text/EditableText.h"

#include "TextElementSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class EditableTextTest : public TextTest::TextElementTest {
protected:
    void SetUp() override
    {
        TextTest::TextElementTest::SetUp();
        // The hook is static while the lambda captures this fixture, so TearDown has to clear it;
        // otherwise a later focus change would call into a destroyed object.
        EditableText::textInputSwitch = [this](bool on) { switches.push_back(on); };
    }
    void TearDown() override
    {
        EditableText::textInputSwitch = nullptr;
        TextTest::TextElementTest::TearDown();
    }

    EditableText* field(const char* text)
    {
        return EditableText::createWithFontAndString(kBoxFont, ZString::createWithUtf8(text));
    }

    static std::string textOf(EditableText* field)
    {
        // A field without a string reads as "(null)", so a mismatch prints something readable and
        // null is not dereferenced.
        return field->getString() ? field->getString()->getUtf8String() : "(null)";
    }

    std::vector<bool> switches;
};

} // namespace

TEST_F(EditableTextTest, OnlyTheFocusedFieldTakesTypedTextAndTheInputRunsWhileOneHasTheFocus)
{
    EditableText* first = field("ab");
    EditableText* second = field("xy");
    EXPECT_FALSE(EditableText::receiveText("c")) << "nothing has the focus";
    EXPECT_FALSE(EditableText::receiveBackspace());
    EXPECT_EQ(textOf(first), "ab");

    first->setFocused(true);
    EXPECT_TRUE(EditableText::receiveText("cd"));
    EXPECT_EQ(textOf(first), "abcd");
    // passing the focus on keeps the input running: no switch between the two
    second->setFocused(true);
    EXPECT_FALSE(first->isFocused());
    EXPECT_TRUE(EditableText::receiveBackspace());
    EXPECT_EQ(textOf(second), "x");
    EXPECT_EQ(textOf(first), "abcd");
    first->setFocused(false);
    EXPECT_TRUE(second->isFocused()) << "giving up a focus it does not hold changes nothing";
    second->setFocused(false);
    EXPECT_EQ(EditableText::getFocused(), nullptr);
    // Four focus calls give two switches: the first field gaining the focus turns input on, and
    // the second giving it up turns it off.
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));
}

TEST_F(EditableTextTest, BackspaceDropsWholeCharactersAndStopsAtTheStart)
{
    struct Case {
        const char* name;
        const char* text;
        const char* after;
    };
    // Deleting a single byte from the two and four byte cases would leave a broken UTF-8 sequence,
    // so the whole character must go.
    const Case cases[] = {
        {"ascii", "map.xml", "map.xm"},
        {"two bytes", "caf\xC3\xA9", "caf"},
        {"four bytes", "a\xF0\x9F\x8D\xAC", "a"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditableText* text = field(c.text);
        text->deleteBackward();
        EXPECT_EQ(textOf(text), c.after);
    }
}

TEST_F(EditableTextTest, ATouchOnTheFieldTakesTheFocusAndOneElsewhereGivesItUp)
{
    EditableText* text = field("abcd");
    text->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
    text->setPosition(100.0f, 50.0f);
    text->calculateDrawPosition(false);
    // Four characters at 10 units each, so the field spans x from 100 to 140 and the touch at 120
    // lands inside.
    ASSERT_EQ(text->width, 40.0f);

    EXPECT_TRUE(text->onTouchDown({0, 120.0f, 55.0f}));
    EXPECT_TRUE(text->isFocused());
    EXPECT_FALSE(text->onTouchDown({1, 300.0f, 300.0f})) << "a second finger leaves the focus alone";
    EXPECT_TRUE(text->isFocused());
    EXPECT_FALSE(text->onTouchDown({0, 300.0f, 300.0f}));
    EXPECT_FALSE(text->isFocused());
}

TEST_F(EditableTextTest, AFreedFieldLeavesNoFocusBehind)
{
    auto* text = EditableText::createWithFontAndString(kBoxFont, ZString::createWithUtf8("ab"));
    text->retain();
    text->setFocused(true);
    // Draining the pool gives up its reference, which leaves the one from retain; the release
    // below then frees the field while it still has the focus, and that must also switch the input
    // off.
    ZAutoreleasePool::drain();
    text->release();
    EXPECT_EQ(EditableText::getFocused(), nullptr);
    EXPECT_FALSE(EditableText::receiveText("x"));
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));
}
