/*
 * Builds the two sets of functions through which the editor pages reach the user and the main
 * window. The prompts open modal dialogs, and a cancelled one comes back as an empty answer, so a
 * caller tests the answer itself. The services hold references to the start values and the notices
 * and read them at each call, so both objects must outlive every copy of the set.
 */
#include "app/editorservices.h"

#include "app/choicedialog.h"
#include "app/messagebox.h"
#include "app/startvalues.h"
#include "app/usernotices.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ts {
namespace {

constexpr int kAddressFieldWidth = 300;

QString askPictureFile(QWidget* owner, const QString& startFolder, const QString& filterName)
{
    return QFileDialog::getOpenFileName(
        owner, QString(), startFolder,
        filterName + QStringLiteral(" (*.png *.bmp *.ico *.gif *.jpg *.jpeg *.PNG *.BMP *.ICO *.GIF *.JPG *.JPEG)"));
}

QString askTargetFolder(QWidget* owner, const QString& caption, const QString& startFolder)
{
    return QFileDialog::getExistingDirectory(owner, caption, startFolder);
}

QString askPluginAddress(QWidget* owner, const QString& text)
{
    QDialog dialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint);
    dialog.setWindowTitle(QStringLiteral("Tapseek"));
    auto* prompt = new QLabel(text, &dialog);
    // Plain text keeps Qt from reading markup in the prompt as formatting.
    prompt->setTextFormat(Qt::PlainText);
    auto* address = new QLineEdit(&dialog);
    address->setObjectName(QStringLiteral("address"));
    address->setMinimumWidth(kAddressFieldWidth);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(prompt);
    layout->addWidget(address);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    address->setFocus();
    // The centre is taken from the dialog's own size, so adjustSize has to come before the move. A
    // hidden owner has no useful place on the screen, and the dialog is then left where the
    // desktop puts it.
    if (owner != nullptr && owner->isVisible()) {
        dialog.adjustSize();
        dialog.move(owner->geometry().center() - dialog.rect().center());
    }
    // OK on an empty field gives the same empty text as Cancel.
    return dialog.exec() == QDialog::Accepted ? address->text() : QString();
}

std::vector<std::size_t> askChoices(QWidget* owner, const QString& text, const QStringList& choices,
                                    ChoiceDialog::Mode mode)
{
    ChoiceDialog dialog(owner, text, choices, mode);
    if (owner != nullptr && owner->isVisible()) {
        dialog.move(owner->geometry().center() - dialog.rect().center());
    }
    return dialog.exec() == QDialog::Accepted ? dialog.chosenRows() : std::vector<std::size_t>();
}

std::optional<std::size_t> askPickOne(QWidget* owner, const QString& text, const QStringList& choices)
{
    const auto rows = askChoices(owner, text, choices, ChoiceDialog::Mode::PickOne);
    // Row 2 picked comes back as 2; no row, whether cancelled or unpicked, as nothing.
    return rows.empty() ? std::nullopt : std::optional<std::size_t>(rows.front());
}

std::vector<std::size_t> askTickSome(QWidget* owner, const QString& text, const QStringList& choices)
{
    return askChoices(owner, text, choices, ChoiceDialog::Mode::TickSome);
}

} // namespace

EditorPrompts dialogPrompts()
{
    // The order must follow the members of EditorPrompts. The first two have the same signature,
    // so swapping them would still compile.
    return EditorPrompts{askPictureFile, askTargetFolder, askPluginAddress, askYesNo, askPickOne, askTickSome};
}

// The folders and the language are decided after the window is built, so each is asked for when needed.
EditorServices windowEditorServices(const StartValues& values, UserNotices& notices,
                                    std::function<void(const QString& address)> openAndHide)
{
    // The order counts here too: the three folder functions share one type, and a mix-up would go
    // unnoticed by the compiler.
    return EditorServices{
        [&values] { return values.programFolder; },
        [&values] { return values.dataFolder; },
        [&values] { return values.picturesFolder; },
        [&notices](const language::MessageKey& key) { return notices.text(key.key, key.builtIn); },
        [&notices](const UserMessage& text, QWidget* owner) { notices.show(text, owner); },
        [&notices](const std::function<void()>& write) { return notices.writeOrTell(write); },
        std::move(openAndHide),
    };
}

} // namespace ts
