/*
 * Opens message boxes that are answered by the program instead of a user, so the modal call
 * returns by itself. While a MessageBoxAnswers object lives, queued answers are used up first,
 * then the one given to its constructor, and the text of each box is recorded. The queue and the
 * texts are reached through static functions, so each test makes its own object and its end clears
 * them.
 */
#include "widgets/foregroundmessagebox.h"
#include "widgets/messageboxanswers.h"

#include <gtest/gtest.h>

namespace ts::widgets {
namespace {

// The box lives only for this call, so an activation callback must copy what it needs and not keep
// the reference it is given.
QMessageBox::StandardButton ask(const QString& text, QWidget* owner = nullptr,
                                ForegroundMessageBox::Activation activation = {})
{
    ForegroundMessageBox box("message_box", QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::No, owner,
                             std::move(activation));
    return box.ask();
}

TEST(MessageBoxAnswers, NextAnswersComeFirstThenTheStandingOne)
{
    MessageBoxAnswers answers(QMessageBox::No);
    MessageBoxAnswers::setNextAnswer(QMessageBox::Yes);
    MessageBoxAnswers::setNextAnswer(QMessageBox::Yes);
    EXPECT_EQ(ask("eins"), QMessageBox::Yes);
    EXPECT_EQ(ask("zwei"), QMessageBox::Yes);
    EXPECT_EQ(ask("drei"), QMessageBox::No);
    // take() hands out the texts since the last take, while texts() keeps the full list: after
    // "vier" they hold one and four entries.
    EXPECT_EQ(answers.take(), (QStringList{"eins", "zwei", "drei"}));
    EXPECT_EQ(ask("vier"), QMessageBox::No);
    EXPECT_EQ(answers.take(), QStringList{"vier"}) << "each text is taken once";
    EXPECT_EQ(answers.texts(), (QStringList{"eins", "zwei", "drei", "vier"}));
}

TEST(MessageBoxAnswers, EndingTheAnswersForgetsWhatWasLeft)
{
    {
        MessageBoxAnswers answers;
        MessageBoxAnswers::setNextAnswer(QMessageBox::Yes);
    }
    // Asked through the static function, because the object is gone by now; the Yes queued above
    // was never used.
    EXPECT_TRUE(MessageBoxAnswers::takeAnsweredTexts().isEmpty());
    EXPECT_EQ(MessageBoxAnswers::answerFor("offen"), std::nullopt) << "boxes wait for the user again";
}

TEST(ForegroundMessageBox, ComesUpOnTopAsPlainTextAndIsBroughtToTheFront)
{
    MessageBoxAnswers answers;
    QStringList activated;
    const auto activation = [&activated](QMessageBox& box) {
        activated << box.text();
        // Titles and page contents from outside reach these boxes: markup must stay text.
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(box.windowTitle(), "Tapseek");
        EXPECT_EQ(box.objectName(), "message_box");
        EXPECT_TRUE(box.isVisible());
    };
    ask("<b>Titel</b>", nullptr, activation);
    // Also proves that the callback ran: the expectations inside it would otherwise be skipped
    // without a failure.
    EXPECT_EQ(activated, QStringList{"<b>Titel</b>"});
}

TEST(ForegroundMessageBox, HiddenOwnerIsNoOwner)
{
    MessageBoxAnswers answers;
    QWidget hidden;
    QWidget shown;
    shown.show();
    for (QWidget* owner : {&hidden, &shown}) {
        // Null is also what a callback that never ran would leave, so only the shown owner's round
        // proves that the parent is really read.
        QWidget* parent = nullptr;
        ask("Frage", owner, [&parent](QMessageBox& box) { parent = box.parentWidget(); });
        EXPECT_EQ(parent, owner == &shown ? owner : nullptr);
    }
}

} // namespace
} // namespace ts::widgets
