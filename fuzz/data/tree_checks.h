// Checks that hold for every tree the tag-tree reader builds, whatever it read: the sibling
// links agree both ways, names are upper case and whole, values keep no '<' and no trailing
// blanks. A broken tree would mislead every query and every reader walking the children.
#pragma once

#include <cstddef>
#include <vector>

#include "data/xml/xml_tree.h"

namespace fuzz_checks {

inline void Require(bool holds) {
    if (!holds)
        __builtin_trap();
}

inline bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

inline void CheckElement(const ondapost::data::XMLElement& element) {
    for (char c : element.name)
        Require(c != '>' && c != ' ' && c != '\t' && c != '\0' && !(c >= 'a' && c <= 'z'));
    Require(element.value.find('<') == std::string::npos);
    Require(element.value.empty() || !IsBlank(element.value.back()));
}

// Walks the whole tree without recursion; every element is reached once.
inline void CheckTree(const ondapost::data::CXMLTree& tree) {
    using ondapost::data::XMLElement;
    std::vector<const XMLElement*> lists;
    if (tree.Root() != nullptr) {
        Require(tree.Root()->prevSibling == nullptr);
        lists.push_back(tree.Root());
    }
    std::size_t visited = 0;
    while (!lists.empty()) {
        const XMLElement* element = lists.back();
        lists.pop_back();
        for (; element != nullptr; element = element->nextSibling) {
            Require(++visited < (std::size_t{1} << 24));
            CheckElement(*element);
            if (element->nextSibling != nullptr)
                Require(element->nextSibling->prevSibling == element);
            if (element->firstChild != nullptr) {
                Require(element->firstChild->prevSibling == nullptr);
                lists.push_back(element->firstChild);
            }
        }
    }
}

}  // namespace fuzz_checks
