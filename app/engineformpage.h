#pragma once

#include "app/editorservices.h"
#include "app/enginestore.h"

#include <QWidget>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ts {

class CatalogueModel;
class ClickLabel;
class PictureField;

// The form bar of the main window: one engine's title, address, picture and coding, filled by hand, from an
// engine of the list or from the OpenSearch directory, and stored into the catalogue model. Its command for the
// browsers' engines stores those straight away.
class EngineFormPage final : public QWidget {
    Q_OBJECT

public:
    EngineFormPage(CatalogueModel& catalogue, EditorServices services, QWidget* parent);
    ~EngineFormPage() override;

    void setPrompts(EditorPrompts prompts) { m_prompts = std::move(prompts); }
    // The names of the codings follow the window's language (0 German, 1 English).
    void setLanguage(int language);
    void applyBuiltinAddresses();

    // Fills the form with the engine of that title as the catalogue file holds it.
    void editEngine(const QString& title);
    // Empties the form and puts the coding back where a new engine starts.
    void clear();
    // What the fields hold is saved as a new engine from now on.
    void forgetEditedEngine();

signals:
    // The catalogue file holds a new or changed engine.
    void engineSaved();
    // Saved or cancelled: the user goes back to the list.
    void finished();
    // The title of the engine under edit; empty when the form holds a new engine.
    void editedTitleChanged(const QString& title);

private:
    void buildFields(QGridLayout& grid);
    QLayout* buildCommands();
    void connectControls();

    void keepAllowedTitle();
    void save();
    // Names the first field that is missing, and puts the caret there; true when none is.
    bool fieldsComplete();
    bool confirmUrl();
    // The KEYWORDS key into keys; false after telling which engine holds a keyword already.
    bool takeKeywords(const std::string& editedTitle, EngineStore::Keys& keys);
    // A newly chosen picture goes into the pictures folder and its PIC key into keys; false after telling why not.
    bool storeChosenPicture(const std::string& title, EngineStore::Keys& keys);
    void cancel();
    void emptyFields();
    void selectPicture();
    void importFromDirectory();
    void importFromBrowsers();
    void openPluginDirectory();
    void tell(const UserMessage& message);

    CatalogueModel& m_catalogue;
    EditorServices m_services;
    EditorPrompts m_prompts;
    EngineStore m_store;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_url = nullptr;
    QLineEdit* m_keywords = nullptr;
    QLineEdit* m_picturePath = nullptr;
    QLabel* m_preview = nullptr;
    QComboBox* m_coding = nullptr;
    QLabel* m_help = nullptr;
    QPushButton* m_choosePicture = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_import = nullptr;
    ClickLabel* m_openDirectory = nullptr;
    ClickLabel* m_browserImport = nullptr;
    // Empty while the form holds a new engine.
    std::string m_editedTitle;
    bool m_editing = false;
    std::unique_ptr<PictureField> m_picture;
};

} // namespace ts
