#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <optional>

namespace ts::widgets {

// The test seam of ForegroundMessageBox: a test answers boxes before they come up instead of looking for them on
// the screen. A box still comes up, so everything that showing one does is exercised; the answer closes it at once,
// and its text is kept for the test to read.
//
// An object of this class answers every box while it lives; the static functions give finer control. The answers
// live on the application object, not in statics: the quick search module carries a copy of this code of its own,
// and a test host that loads the module reaches the module's boxes only through what both copies share. Nothing of
// the module stays behind there when it is unloaded.
class MessageBoxAnswers {
public:
    explicit MessageBoxAnswers(QMessageBox::StandardButton answer = QMessageBox::Ok);
    // Boxes wait for the user again; texts not yet read are forgotten.
    ~MessageBoxAnswers();
    MessageBoxAnswers(const MessageBoxAnswers&) = delete;
    MessageBoxAnswers& operator=(const MessageBoxAnswers&) = delete;

    // Every text answered while this object lives, oldest first.
    const QStringList& texts();
    // The texts answered since the last take, oldest first.
    QStringList take();

    // The next box that comes up, ahead of a standing answer.
    static void setNextAnswer(QMessageBox::StandardButton answer);
    // Every box from now on; NoButton lets the boxes wait for the user again and drops pending next answers.
    static void setStandingAnswer(QMessageBox::StandardButton answer);
    // The texts of the boxes answered so, oldest first; each is handed out once.
    static QStringList takeAnsweredTexts();

    // For a box that has come up with this text: the answer a test gave, if any. Keeps the text when there is one.
    static std::optional<QMessageBox::StandardButton> answerFor(const QString& text);

private:
    QStringList m_texts;
    qsizetype m_taken = 0;
};

} // namespace ts::widgets
