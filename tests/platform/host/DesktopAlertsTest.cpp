/*
 * Checks how answers written in a host script reach native alerts when no window is shown.
 * parseHostScript returns ordinary events and puts answer lines into the list behind
 * scriptedAnswers(), from which DesktopAlerts takes them once their frame has come. That list is
 * shared by the whole process, so the tests clear it before they parse.
 */
#include "nxkit/platform/host/DesktopAlerts.h"

#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/platform/host/HostScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct AnswerLineCase {
    const char* name;
    const char* line;
    bool answer;
    int32_t frame;
    int32_t button;
    const char* text;
};

TEST(HostScriptAnswers, AnswerLinesGoToTheScriptedAnswers)
{
    const AnswerLineCase cases[] = {
        {"button", "5 answer 1", true, 5, 1, ""},
        {"text with spaces", "7 answer 0  Ann Lee  ", true, 7, 0, "Ann Lee"},
        {"comment cut", "2 answer 1 1234 # the code", true, 2, 1, "1234"},
        {"no button", "3 answer", false, 0, 0, ""},
        {"negative frame", "-1 answer 0", false, 0, 0, ""},
    };
    for (const AnswerLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        scriptedAnswers().clear();
        // The second line is an ordinary event in each case. Exactly one event shows that an
        // answer line, accepted or refused, neither becomes an event nor stops the parsing.
        const std::vector<ScriptedEvent> events = parseHostScript(std::string(c.line) + "\n4 back\n");
        EXPECT_EQ(1u, events.size());
        // Has to be an ASSERT, because front() below needs an element.
        ASSERT_EQ(c.answer ? 1u : 0u, scriptedAnswers().size());
        if (!c.answer)
            continue;
        const ScriptedAnswer& answer = scriptedAnswers().front();
        EXPECT_EQ(c.frame, answer.frame);
        EXPECT_EQ(c.button, answer.button);
        EXPECT_EQ(c.text, answer.text);
    }
    scriptedAnswers().clear();
}

TEST(DesktopAlerts, HeadlessAlertsTakeTheScriptedAnswersInOrder)
{
    scriptedAnswers().clear();
    parseHostScript("3 answer 1\n3 answer 0 Ann\n");
    NX3::Host::DesktopAlerts alerts(false);
    std::vector<std::string> answers;
    NX3::Host::NativeAlert question;
    question.buttons = {"No", "Yes"};
    const auto record = [&answers](const NX3::Host::NativeAlertAnswer& answer) {
        // Button and text are joined into one string, so button 0 with the text Ann is recorded as
        // "0Ann".
        answers.push_back(std::to_string(answer.button) + answer.text);
    };
    alerts.show(question, record);
    const int64_t closed = alerts.show(question, record);
    alerts.show(question, record);
    // Closing the second alert must not use up an answer: the first alert takes button 1, and the
    // third takes button 0 with Ann.
    alerts.close(closed);

    // Both answers are set for frame 3, so frame 2 delivers nothing.
    alerts.deliver(2);
    EXPECT_TRUE(answers.empty());
    alerts.deliver(3);
    EXPECT_EQ((std::vector<std::string>{"1", "0Ann"}), answers);
    EXPECT_TRUE(scriptedAnswers().empty());
}

TEST(DesktopAlerts, AnswersGoOutAfterAFrame)
{
    scriptedAnswers().clear();
    parseHostScript("0 answer 0\n");
    NX3::Host::DesktopAlerts alerts(false);
    int answered = 0;
    alerts.show(NX3::Host::NativeAlert(), [&answered](const NX3::Host::NativeAlertAnswer&) { ++answered; });
    // The answer is already due at frame 0, yet show() must not call back itself; the callback
    // runs when the frame event is posted.
    EXPECT_EQ(0, answered);
    NX3::getEventBus()->post(NX3::Events::ApplicationDidRunFrame {});
    EXPECT_EQ(1, answered);
}

} // namespace
