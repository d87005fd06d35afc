/*
 * Reads a search description in one forward pass over its XML and reduces it to a title, an
 * address, a coding and an icon address. collect gathers the candidates from the elements below
 * the root, then chooseUrl and preferredImage select among them once the document has been read to
 * its end. Well-formedness is settled before the root's name counts, so a broken document stays
 * NotXml whatever its root is. A refusal leaves the other fields at their defaults.
 */
#include "catalogue/opensearchdescription.h"

#include "catalogue/searchtemplate.h"
#include "catalogue/titlefilter.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <limits>

namespace ts::opensearch {
namespace {

constexpr int kPreferredIconSide = 16;

struct UrlElement {
    QString type;
    bool post = false;
    bool hasType = false;
    std::string templ;
    std::vector<QueryParameter> parameters;
};

// Without namespace processing an undeclared prefix ("os:Url") is no error; the local name decides.
QStringView localName(QStringView qualified)
{
    // "os:Url" has its colon at 2 and yields "Url"; a name without a colon is returned whole. The
    // result is a view into the argument and lives no longer than its text.
    const qsizetype colon = qualified.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? qualified : qualified.mid(colon + 1);
}

std::optional<QString> attribute(const QXmlStreamReader& reader, QLatin1String name)
{
    for (const QXmlStreamAttribute& each : reader.attributes()) {
        // Attribute names match in any letter case and with any prefix, unlike element names,
        // whose case counts. The first match wins, and nullopt keeps a missing attribute apart
        // from an empty one, which hasType depends on.
        if (localName(each.qualifiedName()).compare(name, Qt::CaseInsensitive) == 0) {
            return each.value().toString();
        }
    }
    return std::nullopt;
}

int sizeAttribute(const QXmlStreamReader& reader, QLatin1String name)
{
    bool ok = false;
    const int value = attribute(reader, name).value_or(QString()).trimmed().toInt(&ok);
    // Anything but a positive whole number becomes 0, the mark for an unknown size: "16px", "-1"
    // and a number too large for int all end up there.
    return ok && value > 0 ? value : 0;
}

bool isUsableImageAddress(const std::string& address)
{
    const QString lower = QString::fromStdString(address).toLower();
    // Lower case serves the comparison alone; the address itself is left as it was. Leading blanks
    // would fail the test, which is why collect trims the addresses.
    return lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://")) ||
           lower.startsWith(QLatin1String("data:"));
}

bool isDescriptionRoot(QStringView name)
{
    return name == QLatin1String("OpenSearchDescription") || name == QLatin1String("SearchPlugin");
}

// The address of a text/html Url, else of the first Url without a type; GET only.
struct ChosenUrl {
    const UrlElement* url = nullptr;
    bool onlyPost = false;
};

// The result points into urls, so the list must outlive it and must not grow while it is used.
ChosenUrl chooseUrl(const std::vector<UrlElement>& urls)
{
    // A first pass settles which kind of Url counts. POST entries take part in it, so a text/html
    // Url with POST and an untyped one with GET end as onlyPost, not as the untyped address.
    bool anyHtml = false;
    for (const UrlElement& url : urls) {
        anyHtml = anyHtml ||
                  (url.hasType && url.type.trimmed().compare(QLatin1String("text/html"), Qt::CaseInsensitive) == 0);
    }
    ChosenUrl chosen;
    bool candidateSeen = false;
    for (const UrlElement& url : urls) {
        const bool candidate =
            anyHtml ? url.hasType && url.type.trimmed().compare(QLatin1String("text/html"), Qt::CaseInsensitive) == 0
                    : !url.hasType;
        if (!candidate) {
            continue;
        }
        // Without a type, only the first Url is meant.
        if (!anyHtml && candidateSeen) {
            break;
        }
        candidateSeen = true;
        // A POST candidate is passed over, so among several text/html entries the first one with
        // GET is taken.
        if (!url.post) {
            chosen.url = &url;
            return chosen;
        }
    }
    // Reached only when no GET candidate was found: a candidate seen by now used POST. Without any
    // candidate the flag stays false, and the caller reports a missing address instead.
    chosen.onlyPost = candidateSeen;
    return chosen;
}

struct Collected {
    std::string shortName;
    std::optional<std::string> inputEncoding;
    std::vector<DescriptionImage> images;
    std::vector<UrlElement> urls;
};

UrlElement readUrlAttributes(const QXmlStreamReader& reader)
{
    UrlElement url;
    const auto type = attribute(reader, QLatin1String("type"));
    url.hasType = type.has_value();
    url.type = type.value_or(QString());
    // A missing method reads as empty and so counts as GET, as does anything else that is not
    // "post".
    url.post = attribute(reader, QLatin1String("method"))
                   .value_or(QString())
                   .trimmed()
                   .compare(QLatin1String("post"), Qt::CaseInsensitive) == 0;
    url.templ = attribute(reader, QLatin1String("template")).value_or(QString()).toStdString();
    return url;
}

// Reads the elements below the root; false when the reader met an error.
bool collect(QXmlStreamReader& reader, Collected& collected)
{
    std::optional<std::size_t> openUrl; // an index: the list grows
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && localName(reader.qualifiedName()) == QLatin1String("Url")) {
            // Closing the Url ends its claim on parameters; a Param outside a Url is ignored. An
            // empty element such as <Url/> is reported with an end token too, so it is closed the
            // same way.
            openUrl.reset();
            continue;
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        const QStringView name = localName(reader.qualifiedName());
        if (name == QLatin1String("Url")) {
            collected.urls.push_back(readUrlAttributes(reader));
            openUrl = collected.urls.size() - 1;
        } else if (name == QLatin1String("Param") && openUrl) {
            collected.urls[*openUrl].parameters.push_back(
                {attribute(reader, QLatin1String("name")).value_or(QString()).toStdString(),
                 attribute(reader, QLatin1String("value")).value_or(QString()).toStdString()});
        } else if (name == QLatin1String("ShortName") && collected.shortName.empty()) {
            // IncludeChildElements takes in the text of nested markup; the reader's default would
            // raise an error there and make the whole document count as malformed. The call also
            // moves the reader past the closing tag. An empty name leaves the field open for a
            // later ShortName.
            collected.shortName =
                reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().toStdString();
        } else if (name == QLatin1String("InputEncoding") && !collected.inputEncoding) {
            // Here the first element wins even when it is empty, because the optional is set by
            // then.
            collected.inputEncoding = reader.readElementText(QXmlStreamReader::IncludeChildElements).toStdString();
        } else if (name == QLatin1String("Image")) {
            DescriptionImage image;
            image.width = sizeAttribute(reader, QLatin1String("width"));
            image.height = sizeAttribute(reader, QLatin1String("height"));
            image.address = reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().toStdString();
            collected.images.push_back(std::move(image));
        }
    }
    // atEnd is also true after an error, so only this test tells a complete document from a broken
    // one. Fields collected before the error are discarded by the caller.
    return !reader.hasError();
}

} // namespace

std::string preferredImage(const std::vector<DescriptionImage>& images)
{
    const DescriptionImage* best = nullptr;
    // Smaller areas win and equal ones keep the earlier image: 32 x 32 (1024) beats 64 x 64
    // (4096). Unsized images share one value just below this limit, so the first of them is kept
    // if no sized one is usable.
    long long bestArea = std::numeric_limits<long long>::max();
    for (const DescriptionImage& image : images) {
        if (!isUsableImageAddress(image.address)) {
            continue;
        }
        // An exact match ends the search at once, even if a smaller image was seen before.
        if (image.width == kPreferredIconSide && image.height == kPreferredIconSide) {
            return image.address;
        }
        // An image without a size comes after every sized one.
        const long long area = image.width > 0 && image.height > 0 ? static_cast<long long>(image.width) * image.height
                                                                   : std::numeric_limits<long long>::max() - 1;
        if (best == nullptr || area < bestArea) {
            best = &image;
            bestArea = area;
        }
    }
    return best == nullptr ? std::string() : best->address;
}

XmlDescription readXmlDescription(std::string_view bytes)
{
    XmlDescription description;
    QXmlStreamReader reader(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    reader.setNamespaceProcessing(false);
    // Skips the declaration, comments and document type up to the root element. If an error or the
    // end comes first, kind keeps its initial NotXml.
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::StartElement) {
    }
    if (reader.hasError() || reader.atEnd()) {
        return description;
    }
    // Taken before collect runs, since that moves the reader away from the root element.
    const bool isDescription = isDescriptionRoot(localName(reader.qualifiedName()));
    Collected collected;
    if (!collect(reader, collected)) {
        return description;
    }
    if (!isDescription) {
        description.kind = XmlDescription::Kind::OtherDocument;
        return description;
    }
    description.kind = XmlDescription::Kind::Description;
    const ChosenUrl chosen = chooseUrl(collected.urls);
    // Both refusals leave kind at Description: the document was understood but offers no usable
    // address. A chosen Url with an empty template has onlyPost false and is reported as invalid
    // data.
    if (chosen.url == nullptr || chosen.url->templ.empty()) {
        description.refusal =
            UserMessage::lookedUp(chosen.onlyPost ? language::kPostNotSupported : language::kPastedDataInvalid);
        return description;
    }
    description.title = filterTitle(collected.shortName);
    // The coding comes before the address because keyFormOfTemplate takes it as an argument. A
    // description that names no encoding is treated as UTF-8.
    description.coding = codingOfInputEncoding(collected.inputEncoding.value_or("UTF-8"));
    description.url = keyFormOfTemplate(chosen.url->templ, chosen.url->parameters, description.coding);
    description.iconAddress = preferredImage(collected.images);
    return description;
}

} // namespace ts::opensearch
