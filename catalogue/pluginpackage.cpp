#include "catalogue/pluginpackage.h"

#include "catalogue/cataloguefile.h"
#include "catalogue/enginekeywords.h"
#include "catalogue/titlefilter.h"
#include "catalogue/ziphandles.h"
#include "common/inidocument.h"
#include "common/inifile.h"
#include "common/picturesfolder.h"
#include "common/textcodec.h"
#include "common/wholefile.h"
#include "common/writeerror.h"
#include "quicksearch/searchurl.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <variant>

namespace ts::package {
namespace {

const char* const kPngExtension = ".png";
const char* const kFallbackFileName = "plugin";
// The longest file name that the usual Linux file systems take.
constexpr std::size_t kMaxFileNameBytes = 255;

std::string folderWithDelimiter(std::string folder)
{
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

void addEntry(zip_t* archive, const ArchiveEntry& entry, const std::string& password)
{
    zip::Source source(zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0));
    if (!source) {
        throw PackageError(zip::errorText(zip_get_error(archive)));
    }
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source.get(), ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        throw PackageError(zip::errorText(zip_get_error(archive)));
    }
    source.release(); // the archive owns it now
    const auto at = static_cast<zip_uint64_t>(index);
    // No zip_file_set_mtime here: libzip 1.7.3 then writes encrypted entries that cannot be read.
    if (zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, 9) != 0 ||
        (entry.encrypted && zip_file_set_encryption(archive, at, ZIP_EM_TRAD_PKWARE, password.c_str()) != 0)) {
        throw PackageError(zip::errorText(zip_get_error(archive)));
    }
}

std::string sourceBytes(zip_source_t* source)
{
    if (zip_source_open(source) != 0) {
        throw PackageError(zip::errorText(zip_source_error(source)));
    }
    std::string bytes;
    char buffer[8192];
    zip_int64_t count = 0;
    while ((count = zip_source_read(source, buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    const std::string error = count < 0 ? zip::errorText(zip_source_error(source)) : std::string();
    zip_source_close(source);
    if (count < 0) {
        throw PackageError(error);
    }
    return bytes;
}

// What an import takes out of a package.
struct Contents {
    std::string icon;
    std::string description;
    std::string comment;
};

// The signature, then the rest of a local file header's signature: every package starts so. A file that starts so
// and does not open is a damaged package rather than some other file.
constexpr std::string_view kPackageStart("TS\x03\x04", 4);

// libzip's texts are English and speak of its inner workings; the user learns what became of the package.
UserMessage archiveFailure(zip_error_t* error)
{
    switch (error != nullptr ? zip_error_code_zip(error) : ZIP_ER_INTERNAL) {
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_COMPNOTSUPP:
        return UserMessage::lookedUp(language::kPackageLocked);
    default:
        return UserMessage::lookedUp(language::kPackageDamaged);
    }
}

// The package's bytes with "PK" in place of the signature.
std::variant<std::string, UserMessage> archiveBytes(const std::string& packagePath)
{
    if (!fileExists(packagePath)) {
        return UserMessage::lookedUp(language::kNotAPackage);
    }
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(packagePath, sizeError);
    if (sizeError || size > kMaxPackageBytes) {
        return UserMessage::lookedUp(language::kPackageTooLarge);
    }
    std::optional<std::string> bytes = readWholeFile(packagePath);
    if (!bytes) {
        return UserMessage::lookedUp(language::kNotAPackage);
    }
    if (bytes->size() > kMaxPackageBytes) { // grown since
        return UserMessage::lookedUp(language::kPackageTooLarge);
    }
    if (bytes->compare(0, kPackageStart.size(), kPackageStart) != 0) {
        return UserMessage::lookedUp(language::kNotAPackage);
    }
    (*bytes)[0] = 'P';
    (*bytes)[1] = 'K';
    return std::move(*bytes);
}

// Opens the archive held in bytes, which must outlive the returned archive.
std::variant<zip::Archive, UserMessage> openArchive(const std::string& bytes)
{
    zip::Error error;
    zip::Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, error.get()));
    if (!source) {
        return archiveFailure(error.get());
    }
    zip::Archive archive(zip_open_from_source(source.get(), ZIP_RDONLY | ZIP_CHECKCONS, error.get()));
    if (!archive) {
        return archiveFailure(error.get());
    }
    source.release(); // the archive owns it now
    return archive;
}

// Opening checks the password against one byte of the entry's encryption header, which a wrong password passes
// now and then (about once in 140 tries with libzip 1.7); the damage then shows only while the entry is read.
std::variant<zip::File, UserMessage> openEntry(zip_t* archive, const char* name, std::size_t cap,
                                               const std::string& password)
{
    const zip_int64_t index = zip_name_locate(archive, name, ZIP_FL_ENC_RAW);
    if (index < 0) {
        return UserMessage::lookedUp(language::kPackageEntryMissing);
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
        return archiveFailure(zip_get_error(archive));
    }
    // Every package of ours is encrypted; an open entry was put there by somebody else.
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) == 0 || stat.encryption_method == ZIP_EM_NONE) {
        return UserMessage::lookedUp(language::kPackageLocked);
    }
    if (stat.size > cap) {
        return UserMessage::lookedUp(language::kPackageTooLarge);
    }
    zip::File file(zip_fopen_index_encrypted(archive, static_cast<zip_uint64_t>(index), 0, password.c_str()));
    if (!file) {
        return archiveFailure(zip_get_error(archive));
    }
    return file;
}

// Reads to the end: any damage, and a wrong password that passed the check on opening, show up as a CRC error
// on the last read at the latest. Declared sizes can lie, so the cap holds while reading too.
std::variant<std::string, UserMessage> readEntry(zip_file_t* file, std::size_t cap)
{
    std::string bytes;
    char buffer[8192];
    for (;;) {
        const zip_int64_t count = zip_fread(file, buffer, sizeof buffer);
        if (count < 0) {
            return archiveFailure(zip_file_get_error(file));
        }
        if (count == 0) {
            return bytes;
        }
        if (bytes.size() + static_cast<std::size_t>(count) > cap) {
            return UserMessage::lookedUp(language::kPackageTooLarge);
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

// Both entries are opened before either is read, so that a wrong password is taken for damage only when it
// passes both checks, about once in 20000 tries.
std::variant<Contents, UserMessage> readContents(zip_t* archive, const std::string& password)
{
    auto icon = openEntry(archive, kIconEntry, kMaxIconBytes, password);
    if (auto* message = std::get_if<UserMessage>(&icon)) {
        return *message;
    }
    auto description = openEntry(archive, kDescriptionEntry, kMaxDescriptionBytes, password);
    if (auto* message = std::get_if<UserMessage>(&description)) {
        return *message;
    }
    auto iconBytes = readEntry(std::get<zip::File>(icon).get(), kMaxIconBytes);
    if (auto* message = std::get_if<UserMessage>(&iconBytes)) {
        return *message;
    }
    auto descriptionBytes = readEntry(std::get<zip::File>(description).get(), kMaxDescriptionBytes);
    if (auto* message = std::get_if<UserMessage>(&descriptionBytes)) {
        return *message;
    }
    return Contents{
        std::move(std::get<std::string>(iconBytes)), std::move(std::get<std::string>(descriptionBytes)), {}};
}

std::string archiveComment(zip_t* archive)
{
    int length = 0;
    const char* comment = zip_get_archive_comment(archive, &length, ZIP_FL_ENC_RAW);
    return comment != nullptr && length > 0 ? std::string(comment, static_cast<std::size_t>(length)) : std::string();
}

std::variant<Contents, UserMessage> readPackage(const std::string& packagePath, const std::string& password)
{
    auto bytes = archiveBytes(packagePath);
    if (auto* message = std::get_if<UserMessage>(&bytes)) {
        return *message;
    }
    auto opened = openArchive(std::get<std::string>(bytes));
    if (auto* message = std::get_if<UserMessage>(&opened)) {
        return *message;
    }
    const zip::Archive archive = std::move(std::get<zip::Archive>(opened));
    auto contents = readContents(archive.get(), password);
    if (auto* read = std::get_if<Contents>(&contents)) {
        read->comment = archiveComment(archive.get());
    }
    return contents;
}

// A Windows package may name its picture with a folder; only the file name counts.
std::string pictureFileName(const std::string& picture)
{
    const auto cut = picture.find_last_of("/\\:");
    return cut == std::string::npos ? picture : picture.substr(cut + 1);
}

// The catalogue writes a CR as a blank, so a picture name with one would be stored as another name than the one
// checked and saved; no control character makes a usable name.
bool hasControlCharacter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// What is stored is PNG, so its name says so: "rel.desktop" becomes "rel.png", and no file of the pictures folder
// passes for another kind of file. Nothing for a name without a stem or longer than a file name may be.
std::optional<std::string> pngFileName(const std::string& picture)
{
    const std::string name = pictureFileName(picture);
    const auto dot = name.find_last_of('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string png = stem + kPngExtension;
    if (stem.empty() || stem == "." || hasControlCharacter(stem) || png.size() > kMaxFileNameBytes) {
        return std::nullopt;
    }
    return png;
}

// The last part of the title that names something, so that "../../../escaped" writes "escaped.tsc" into the
// chosen folder and nowhere else.
std::string packageFileName(const std::string& title)
{
    std::string name;
    std::size_t start = 0;
    for (std::size_t end = 0; end != std::string::npos; start = end + 1) {
        end = title.find_first_of("/\\", start);
        const std::string part = title.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!part.empty() && part != "." && part != "..") {
            name = part;
        }
    }
    return name.empty() ? std::string(kFallbackFileName) : name;
}

std::optional<std::string> descriptionValue(const IniSection& section, const char* key)
{
    const auto raw = section.rawValue(key);
    return raw ? std::optional<std::string>(IniFile::profileValue(*raw)) : std::nullopt;
}

// Adds the picture only when no file of its name is there; returns whether it wrote one.
bool addPicture(const std::string& picturesFolder, const std::string& picture, const std::string& bytes)
{
    const std::string path = picturesFolder + picture;
    std::error_code ignored;
    if (std::filesystem::symlink_status(path, ignored).type() != std::filesystem::file_type::not_found) {
        return false;
    }
    std::filesystem::create_directory(picturesFolder, ignored);
    writeWholeFile(path, bytes);
    return true;
}

// A title from another user must show as what it is and be found again under the name it is stored with.
std::optional<UserMessage> titleRefusal(const std::optional<std::string>& named, const std::string& title)
{
    if (!named || title.empty()) {
        return UserMessage::lookedUp(language::kPackageNoTitle);
    }
    if (hasHiddenCharacter(*named)) {
        return UserMessage::lookedUp(language::kPackageHiddenCharacters);
    }
    if (filterTitle(title) != title) {
        return UserMessage::lookedUp(language::kPackageBracketTitle, title);
    }
    return std::nullopt;
}

// The engine a package describes, as it will be stored.
struct Engine {
    std::string title;
    std::string url;
    std::string picture;
    std::vector<std::string> keywords;
};

// A missing key is refused rather than filled in: an engine called "error" that searches "error" helps nobody.
std::variant<Engine, UserMessage> describedEngine(const std::string& descriptionText, const CatalogueFile& catalogue)
{
    const IniDocument description = IniDocument::fromText(descriptionText);
    const IniSection* section = description.findSection(kDescriptionSection);
    if (section == nullptr) {
        return UserMessage::lookedUp(language::kPackageEntryMissing);
    }
    const std::optional<std::string> named = descriptionValue(*section, kNameKey);
    const std::string title = CatalogueFile::sectionTitle(named.value_or(std::string()));
    if (auto refusal = titleRefusal(named, title)) {
        return *refusal;
    }
    if (catalogue.titleExists(title)) {
        return UserMessage::lookedUp(language::kAlreadyPresent, title);
    }
    const std::optional<std::string> url = descriptionValue(*section, CatalogueFile::kUrl);
    if (!url || !search::isWebSearchTemplate(*url)) {
        return UserMessage::lookedUp(language::kPackageUrlRefused);
    }
    const std::optional<std::string> pic = descriptionValue(*section, CatalogueFile::kPicture);
    const std::optional<std::string> picture = pic ? pngFileName(*pic) : std::nullopt;
    if (!picture) {
        return UserMessage::lookedUp(language::kPackageNoPictureName);
    }
    const std::vector<std::string> keywords =
        keywords::parse(descriptionValue(*section, kKeywordsKey).value_or(std::string()));
    return Engine{title, *url, *picture, keywords::freeOnes(keywords, title, catalogue.load())};
}

Result refused(UserMessage message)
{
    return Result{false, std::move(message)};
}

Result refused(const language::MessageKey& message)
{
    return refused(UserMessage::lookedUp(message));
}

} // namespace

std::string buildPackage(const std::vector<ArchiveEntry>& entries, std::string_view comment,
                         const std::string& password)
{
    zip::Error error;
    zip::Source target(zip_source_buffer_create(nullptr, 0, 0, error.get()));
    if (!target) {
        throw PackageError(error.text());
    }
    zip::Archive archive(zip_open_from_source(target.get(), ZIP_TRUNCATE, error.get()));
    if (!archive) {
        throw PackageError(error.text());
    }
    zip_source_keep(target.get()); // the archive took one reference; ours outlives zip_close
    for (const ArchiveEntry& entry : entries) {
        addEntry(archive.get(), entry, password);
    }
    if (zip_set_archive_comment(archive.get(), comment.data(), static_cast<zip_uint16_t>(comment.size())) != 0) {
        throw PackageError(zip::errorText(zip_get_error(archive.get())));
    }
    if (zip_close(archive.get()) != 0) {
        throw PackageError(zip::errorText(zip_get_error(archive.get())));
    }
    archive.release(); // zip_close freed it
    std::string bytes = sourceBytes(target.get());
    if (bytes.size() < 2) {
        throw PackageError("empty archive");
    }
    bytes[0] = kSignature[0];
    bytes[1] = kSignature[1];
    return bytes;
}

std::string descriptionText(const std::string& url, const std::string& picture, const std::string& title,
                            const std::string& keywords)
{
    IniDocument document;
    IniSection& section = document.ensureSection(kDescriptionSection);
    section.setValue(CatalogueFile::kUrl, url);
    section.setValue(CatalogueFile::kPicture, picture);
    section.setValue(kNameKey, title);
    if (!keywords.empty()) {
        section.setValue(kKeywordsKey, keywords);
    }
    return document.toText();
}

Result createPackage(const std::string& dataFolder, const std::string& title, const std::string& targetFolder,
                     const std::string& password)
{
    const CatalogueFile catalogue(dataFolder);
    const std::string picture = catalogue.readKey(title, CatalogueFile::kPicture).value_or(kMissingValue);
    const std::string url = catalogue.readKey(title, CatalogueFile::kUrl).value_or(kMissingValue);
    const std::string keywords =
        keywords::join(keywords::parse(catalogue.readKey(title, CatalogueFile::kKeywords).value_or(std::string())));
    const std::string picturePath = dataFolder + kPicturesFolder + picture;
    const std::optional<std::string> icon = fileExists(picturePath) ? readWholeFile(picturePath) : std::nullopt;
    if (!icon) {
        return refused(language::kServiceIconMissing);
    }
    if (icon->size() > kMaxIconBytes) {
        return refused(language::kPackagePictureTooLarge);
    }
    const std::vector<ArchiveEntry> entries{{kIconEntry, *icon, true},
                                            {kDescriptionEntry, descriptionText(url, picture, title, keywords), true}};
    std::string package;
    try {
        package = buildPackage(entries, kComment, password);
    } catch (const PackageError&) {
        // libzip fails here only for want of memory, and its text would tell the user nothing.
        return refused(language::kPackageNotCreated);
    }
    writeWholeFile(folderWithDelimiter(targetFolder) + packageFileName(title) + kExtension, package);
    return Result{true, UserMessage::lookedUp(language::kPackageCreated)};
}

Result importPackage(const std::string& dataFolder, const std::string& packagePath, const std::string& password,
                     const PictureToPng& toPng)
{
    auto read = readPackage(packagePath, password);
    if (auto* message = std::get_if<UserMessage>(&read)) {
        return refused(*message);
    }
    const Contents& contents = std::get<Contents>(read);
    if (contents.comment != kComment) {
        return refused(language::kPackageIncompatible);
    }
    const CatalogueFile catalogue(dataFolder);
    auto described = describedEngine(text::decodeFileText(contents.description), catalogue);
    if (auto* message = std::get_if<UserMessage>(&described)) {
        return refused(*message);
    }
    const Engine& engine = std::get<Engine>(described);
    const std::optional<std::string> png = toPng(contents.icon);
    if (!png) {
        return refused(language::kPackagePictureUnusable);
    }
    std::vector<std::pair<std::string, std::string>> keys{
        {CatalogueFile::kUrl, engine.url}, {CatalogueFile::kPicture, engine.picture}, {CatalogueFile::kStatus, "1"}};
    if (!engine.keywords.empty()) {
        keys.emplace_back(CatalogueFile::kKeywords, keywords::join(engine.keywords));
    }
    catalogue.writeEngine(engine.title, keys);
    try {
        addPicture(dataFolder + kPicturesFolder, engine.picture, *png);
    } catch (const WriteError&) {
        catalogue.removeEngine(engine.title);
        throw;
    }
    return Result{true, UserMessage::lookedUp(language::kPackageImported, engine.title)};
}

} // namespace ts::package
