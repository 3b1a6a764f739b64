#include "nxkit/core/XMLDocument.h"

#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

#include <tinyxml.h>

#include <cstring>
#include <vector>

namespace {

constexpr size_t kTerminatorPadding = 16;

ZString* utf8String(const char* bytes)
{
    return ZString::createWithUtf8(bytes ? bytes : "");
}

// A node with count 1 for the caller.
XMLNode* newNodeFromElement(const TiXmlElement& element)
{
    XMLNode* node = (new XMLNode())->init();
    node->name = utf8String(element.Value());
    node->name->retain();
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next())
        node->attributes->setObjectForKey(utf8String(attribute->Value()), utf8String(attribute->Name()));
    if (const TiXmlElement* first = element.FirstChildElement()) {
        for (const TiXmlElement* child = first; child; child = child->NextSiblingElement()) {
            XMLNode* childNode = newNodeFromElement(*child);
            node->children->addObject(childNode);
            childNode->release();
        }
        return node;
    }
    // several text children (split by comments or CDATA): the last one wins
    for (const TiXmlNode* child = element.FirstChild(); child; child = child->NextSibling()) {
        if (const TiXmlText* textNode = child->ToText()) {
            ZString* text = utf8String(textNode->Value());
            text->retain();
            zReleaseAndSet(node->text, text);
        }
    }
    return node;
}

} // namespace

void XMLDocument::dealloc()
{
    zReleaseAndSet(root, static_cast<XMLNode*>(nullptr));
    ZObject::dealloc();
}

bool XMLDocument::parseData(const ZData* data)
{
    zReleaseAndSet(root, static_cast<XMLNode*>(nullptr));
    if (!data)
        return false;
    // TinyXML steps over the end of a multibyte UTF-8 sequence cut by the end of
    // the text (up to 3 bytes); the zero bytes after the terminator stop it there.
    std::vector<char> buffer(static_cast<size_t>(data->length) + kTerminatorPadding, '\0');
    if (data->length > 0)
        std::memcpy(buffer.data(), data->bytes, static_cast<size_t>(data->length));
    // process-wide, written before every parse with the same value
    TiXmlBase::SetCondenseWhiteSpace(false);
    TiXmlDocument document;
    document.Parse(buffer.data(), nullptr, TIXML_DEFAULT_ENCODING);
    if (document.Error() || !document.RootElement())
        return false;
    root = newNodeFromElement(*document.RootElement());
    return true;
}
