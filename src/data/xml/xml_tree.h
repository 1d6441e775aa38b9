// CXMLTree: reads a small, lenient tag-structured text into a tree of elements and answers
// slash-separated path queries ("NETWORKFILE/IPPORT", "*/FILEVERSION") on it.
//
// Nothing is validated: attributes are ignored, entities stay raw, and whatever could be
// parsed before a fault stays in the tree. Callers treat a missing element as a value that is
// not available and fall back to their defaults.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/xml/xml_tokenizer.h"

namespace ondapost::data {

// One element per opening tag. Names are stored in upper case, so callers walking the children
// compare them with upper-case literals.
struct XMLElement {
    std::string name;   // tag name, upper case
    std::string value;  // text after the opening tag and before the first child; "" when none
    XMLElement* firstChild = nullptr;
    XMLElement* nextSibling = nullptr;
    XMLElement* prevSibling = nullptr;
};

class CXMLTree {
  public:
    CXMLTree();
    ~CXMLTree();
    CXMLTree(const CXMLTree&) = delete;
    CXMLTree& operator=(const CXMLTree&) = delete;

    // Replaces the tree with the content of the file. False (tree unchanged) when the file
    // cannot be opened; true otherwise, whatever the parse produced.
    bool LoadFile(const char* path);

    // Replaces the tree with the parse of a NUL-terminated text. False for a null text.
    bool LoadText(const char* text);

    // Depth-first search in document order; a segment matches an element of the same name,
    // "*" or an empty segment matches any element. Path case does not matter.
    XMLElement* Find(const char* path);

    // Next element after the current match, at the same level, matching the last segment of
    // the previous Find. Null for good once it has returned null.
    XMLElement* FindNext();

    // First top-level element, or null for an empty tree.
    XMLElement* Root() const { return root_; }

  private:
    void Clear();
    void Parse();
    XMLElement* NewElement(std::string name);
    XMLElement* Search(XMLElement* list, std::size_t segmentStart);

    // Every element lives here, so freeing a long sibling list or a deep tree never recurses.
    std::vector<std::unique_ptr<XMLElement>> elements_;
    XMLElement* root_ = nullptr;
    XmlTokenizer tokenizer_;
    XMLElement* currentMatch_ = nullptr;
    std::string query_;            // upper-cased path of the last Find
    std::string rememberedQuery_;  // what FindNext searches for
};

}  // namespace ondapost::data
