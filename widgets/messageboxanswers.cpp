/*
 * Test answers and the texts they answered pass through three dynamic properties of the
 * application object, which the helpers read and write as whole values. A box calls answerFor with
 * its text: queued answers are used up first, then the standing one applies, and the text is
 * recorded only if an answer was found. A MessageBoxAnswers object sets the standing answer for
 * its lifetime and moves the recorded texts into its own list when asked.
 */
#include "widgets/messageboxanswers.h"

#include <QCoreApplication>
#include <QVariant>
#include <QVariantList>

namespace ts::widgets {
namespace {

constexpr const char* kNextAnswers = "tsNextMessageBoxAnswers";
constexpr const char* kStandingAnswer = "tsStandingMessageBoxAnswer";
constexpr const char* kAnsweredTexts = "tsAnsweredMessageBoxTexts";

// Without an application object this gives an invalid QVariant, which reads as an empty list or 0,
// so no answer is found.
QVariant stored(const char* name)
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application != nullptr ? application->property(name) : QVariant();
}

void store(const char* name, const QVariant& value)
{
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->setProperty(name, value);
    }
}

// With Yes and No queued and Ok standing, successive boxes get Yes, No, Ok, Ok.
std::optional<QMessageBox::StandardButton> takeNextAnswer()
{
    QVariantList next = stored(kNextAnswers).toList();
    if (!next.isEmpty()) {
        const auto answer = static_cast<QMessageBox::StandardButton>(next.takeFirst().toInt());
        store(kNextAnswers, next);
        return answer;
    }
    // A property never set reads as 0, which is NoButton, so it counts as no standing answer.
    const auto standing = static_cast<QMessageBox::StandardButton>(stored(kStandingAnswer).toInt());
    return standing != QMessageBox::NoButton ? std::optional(standing) : std::nullopt;
}

} // namespace

MessageBoxAnswers::MessageBoxAnswers(QMessageBox::StandardButton answer)
{
    // Texts left from before must go first, or texts() would report them as this object's.
    takeAnsweredTexts();
    setStandingAnswer(answer);
}

MessageBoxAnswers::~MessageBoxAnswers()
{
    setStandingAnswer(QMessageBox::NoButton);
    takeAnsweredTexts();
}

const QStringList& MessageBoxAnswers::texts()
{
    // This empties the shared list, so texts already handed out by the static takeAnsweredTexts do
    // not appear here.
    m_texts << takeAnsweredTexts();
    return m_texts;
}

QStringList MessageBoxAnswers::take()
{
    const QStringList all = texts();
    // With three texts and m_taken at 2, only the third is returned and m_taken becomes 3.
    const QStringList taken = all.mid(m_taken);
    m_taken = all.size();
    return taken;
}

void MessageBoxAnswers::setNextAnswer(QMessageBox::StandardButton answer)
{
    QVariantList next = stored(kNextAnswers).toList();
    next.append(static_cast<int>(answer));
    store(kNextAnswers, next);
}

void MessageBoxAnswers::setStandingAnswer(QMessageBox::StandardButton answer)
{
    store(kStandingAnswer, static_cast<int>(answer));
    if (answer == QMessageBox::NoButton) {
        store(kNextAnswers, QVariantList());
    }
}

QStringList MessageBoxAnswers::takeAnsweredTexts()
{
    const QStringList texts = stored(kAnsweredTexts).toStringList();
    store(kAnsweredTexts, QStringList());
    return texts;
}

std::optional<QMessageBox::StandardButton> MessageBoxAnswers::answerFor(const QString& text)
{
    const auto answer = takeNextAnswer();
    if (answer) {
        store(kAnsweredTexts, stored(kAnsweredTexts).toStringList() << text);
    }
    return answer;
}

} // namespace ts::widgets
