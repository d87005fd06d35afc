#pragma once

#include "catalogue/usermessage.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An OpenSearch description read as the XML it is, in any of the namespaces sites use (OpenSearch 1.0 and 1.1, the
// browsers' own extensions): elements are matched by their local names.
namespace ts::opensearch {

struct DescriptionImage {
    std::string address;
    int width = 0; // 0 when the description gives none
    int height = 0;
};

struct XmlDescription {
    enum class Kind {
        NotXml,        // not well-formed: the marker rules read it as they always did
        OtherDocument, // well-formed, but no description (a page in XHTML, say)
        Description,
    };
    Kind kind = Kind::NotXml;
    std::optional<UserMessage> refusal; // MSDLG_18 (only POST addresses) or MSDLG_13 (no address at all)
    std::string title;                  // title filter applied
    std::string url;                    // "[KEY]" form
    std::string coding = "UTF-8";       // the engine form's coding
    std::string iconAddress;            // http, https or data:; empty when there is none of these
};

// The bytes as fetched: the document's own declaration names their encoding.
XmlDescription readXmlDescription(std::string_view bytes);

// The picture an engine should get: 16 x 16 pixels when offered, else the smallest, else the first without a size;
// only http, https and data: addresses count. Empty when none is usable.
std::string preferredImage(const std::vector<DescriptionImage>& images);

} // namespace ts::opensearch
