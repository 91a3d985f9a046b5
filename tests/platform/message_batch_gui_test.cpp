// Gathering the messages of a skin load into one box.

#include "platform/message_batch.h"

#include <gtest/gtest.h>

#include "platform/message_box_qt.h"
#include "tests/support/recording_message_box.h"

namespace {

// The recorder stands in as the application's box before each test, so whatever a batch finally
// shows ends up in its list. TearDown resets the application to null because the recorder dies
// with the fixture and must not stay installed.
class MessageBatchTest : public ::testing::Test {
protected:
    void SetUp() override { SetAppMessageBox(&m_shown); }
    void TearDown() override { SetAppMessageBox(nullptr); }

    const std::vector<CRecordingMessageBox::Message>& Shown() const { return m_shown.messages; }

    CRecordingMessageBox m_shown;
};

// The 24 calls hold four different problems: the keys.png message comes 21 times and counts once.
// The listing keeps the order of first arrival, so the late repeat of keys.png adds nothing at the
// end.
TEST_F(MessageBatchTest, ManyProblemsMakeOneBoxListingEachOnceInItsOwnWords) {
    {
        CMessageBatch batch;
        EXPECT_EQ(&AppMessageBox(), &batch);
        for (int button = 0; button < 20; ++button) {
            AppMessageBox().ShowMessage("Error", "Unable to load File: /s/keys.png");
        }
        AppMessageBox().ShowMessage("Error", "Unable to load File: /s/text.png");
        // Here the caption carries the problem and the text only says "Error", so the box must
        // list the caption as this problem's line.
        AppMessageBox().ShowMessage("Num of Buttons = 0", "Error");
        AppMessageBox().ShowMessage("Error", "Button Name: K0\nIndex: 0\n Num of Buttons: 20");
        AppMessageBox().ShowMessage("Error", "Unable to load File: /s/keys.png");
        // Messages are held back while the batch is open; the closing brace destroys it and that
        // brings up the box.
        EXPECT_TRUE(Shown().empty());
    }
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].caption, "Error");
    EXPECT_EQ(Shown()[0].text,
              "Unable to load File: /s/keys.png\n"
              "Unable to load File: /s/text.png\n"
              "Num of Buttons = 0\n"
              "Button Name: K0\nIndex: 0\n Num of Buttons: 20");
    // The batch is gone: messages reach the box again one by one.
    EXPECT_EQ(&AppMessageBox(), &m_shown);
}

// A single distinct problem keeps its own caption and text, however often it repeats. The third
// case stays the wrong way round, unlike in a list of several, where its caption would become the
// line.
TEST_F(MessageBatchTest, OneProblemIsShownAsItCame) {
    struct Case {
        std::string caption;
        std::string text;
        int repeats;
    };
    const Case cases[] = {
        {"Error", "Unable to load File: /s/keys.png", 1},
        {"Numvex", "Error: Unable to read configuration file located in /s/Button.ini", 3},
        {"Num of Buttons = 0", "Error", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m_shown.messages.clear();
        CMessageBatch batch;
        for (int i = 0; i < c.repeats; ++i) {
            AppMessageBox().ShowMessage(c.caption, c.text);
        }
        batch.Close();
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_EQ(Shown()[0].caption, c.caption);
        EXPECT_EQ(Shown()[0].text, c.text);
    }
}

// Two different texts under one caption keep that caption; as soon as the captions differ, the
// shared box falls back to "Error".
TEST_F(MessageBatchTest, CaptionsThatDifferShareTheCaptionError) {
    {
        CMessageBatch batch;
        AppMessageBox().ShowMessage("Numvex",
                                    "Error: Unable to read configuration file located in /a");
        AppMessageBox().ShowMessage("Numvex",
                                    "Error: Unable to read configuration file located in /b");
    }
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].caption, "Numvex");
    m_shown.messages.clear();
    {
        CMessageBatch batch;
        AppMessageBox().ShowMessage("Numvex",
                                    "Error: Unable to read configuration file located in /a");
        AppMessageBox().ShowMessage("Error", "Unable to load File: /b");
    }
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].caption, "Error");
}

TEST_F(MessageBatchTest, NothingGatheredOrDiscardedShowsNothing) {
    { CMessageBatch quiet; }
    EXPECT_TRUE(Shown().empty());
    CMessageBatch dropped;
    AppMessageBox().ShowMessage("Error", "Unable to load File: /s/keys.png");
    // Discard drops the gathered message and puts the previous box back at once, so the later
    // Close has nothing left to show.
    dropped.Discard();
    EXPECT_FALSE(dropped.IsOpen());
    EXPECT_EQ(&AppMessageBox(), &m_shown);
    dropped.Close();
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
