#include "data/xml/xml_tree.h"

#include <new>
#include <utility>

#include "platform/report.h"

using namespace ondapost::platform;

namespace ondapost::data {

namespace {

bool IsOpen(const XmlToken& token) {
    return token.kind == XmlTokenKind::OpenTag;
}

// One level of the tree being built: the element whose children it holds (null at the top)
// and the last element appended to it.
struct Level {
    XMLElement* owner = nullptr;
    XMLElement* last = nullptr;
};

}  // namespace

CXMLTree::CXMLTree() = default;

CXMLTree::~CXMLTree() = default;

void CXMLTree::Clear() {
    elements_.clear();
    root_ = nullptr;
    // A match of the old tree must not survive it.
    currentMatch_ = nullptr;
}

bool CXMLTree::LoadFile(const char* path) {
    if (path == nullptr) {
        return false;
    }
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) {
        return false;
    }
    Clear();
    tokenizer_.StartFile(file);
    Parse();
    tokenizer_.Finish();
    std::fclose(file);
    return true;
}

bool CXMLTree::LoadText(const char* text) {
    if (text == nullptr) {
        return false;
    }
    Clear();
    tokenizer_.StartText(text);
    Parse();
    tokenizer_.Finish();
    return true;
}

XMLElement* CXMLTree::NewElement(std::string name) {
    try {
        elements_.push_back(std::make_unique<XMLElement>());
    } catch (const std::bad_alloc&) {
        Report(ReportLevel::Error, "CXMLTree : can not allocate new element");
        return nullptr;
    }
    XMLElement* element = elements_.back().get();
    element->name = std::move(name);
    return element;
}

// Builds the tree level by level with an explicit stack, so that deeply nested input cannot
// exhaust the call stack. Each level is one sibling list:
//   - an opening tag creates an element; a value right after it becomes its text;
//   - an opening tag after that starts the element's children one level down;
//   - the element must then be closed by its own name, else the level ends (the token is
//     dropped) and the level above carries on with the next token;
//   - after a proper close, an opening tag continues the list, a closing tag ends the level
//     and is handed to the level above, anything else ends the level.
// Only the top level's list is kept once the top level ends.
void CXMLTree::Parse() {
    XmlToken token = tokenizer_.Next();
    if (!IsOpen(token)) {
        return;
    }
    std::vector<Level> levels(1);

    enum class Step { CreateElement, CloseElement, EndLevel };
    Step step = Step::CreateElement;
    XmlToken handedBack;  // closing tag handed from an ended level to the one above

    for (;;) {
        switch (step) {
            case Step::CreateElement: {
                Level& level = levels.back();
                XMLElement* element = NewElement(std::move(token.text));
                if (element == nullptr) {
                    return;  // what was built so far stays
                }
                element->prevSibling = level.last;
                if (level.last != nullptr) {
                    level.last->nextSibling = element;
                } else if (level.owner != nullptr) {
                    level.owner->firstChild = element;
                } else {
                    root_ = element;
                }
                level.last = element;

                token = tokenizer_.Next();
                if (token.kind == XmlTokenKind::Value) {
                    element->value = std::move(token.text);
                    token = tokenizer_.Next();
                } else if (token.kind == XmlTokenKind::None) {
                    // An opening tag as the last token of the input spoils the whole parse.
                    Report(ReportLevel::Error, "CXMLTree : can not allocate XML tag");
                    Clear();
                    return;
                }
                if (IsOpen(token)) {
                    levels.push_back(Level{element, nullptr});
                    step = Step::CreateElement;
                } else {
                    step = Step::CloseElement;
                }
                break;
            }
            case Step::CloseElement: {
                const XMLElement* element = levels.back().last;
                if (token.kind != XmlTokenKind::CloseTag || token.text != element->name) {
                    handedBack = {};
                    step = Step::EndLevel;
                    break;
                }
                token = tokenizer_.Next();
                if (IsOpen(token)) {
                    step = Step::CreateElement;
                } else {
                    handedBack =
                        token.kind == XmlTokenKind::CloseTag ? std::move(token) : XmlToken{};
                    step = Step::EndLevel;
                }
                break;
            }
            case Step::EndLevel: {
                levels.pop_back();
                if (levels.empty()) {
                    return;
                }
                // The element of the level above continues with the handed-back closing tag,
                // or else with the next token.
                token = handedBack.kind != XmlTokenKind::None ? std::move(handedBack)
                                                              : tokenizer_.Next();
                handedBack = {};
                step = Step::CloseElement;
                break;
            }
        }
    }
}

XMLElement* CXMLTree::Find(const char* path) {
    currentMatch_ = nullptr;
    query_.clear();
    rememberedQuery_.clear();
    if (path == nullptr) {
        return nullptr;
    }
    try {
        query_ = path;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    for (char& c : query_) {
        c = XmlUpper(c);
    }
    currentMatch_ = Search(root_, 0);
    return currentMatch_;
}

XMLElement* CXMLTree::FindNext() {
    if (currentMatch_ == nullptr) {
        return nullptr;
    }
    query_ = rememberedQuery_;
    currentMatch_ = Search(currentMatch_->nextSibling, 0);
    return currentMatch_;
}

// Searches `list` and its descendants for the path held in query_ from `segmentStart` on.
// The recursion goes one level per path segment, so its depth is bounded by the path.
XMLElement* CXMLTree::Search(XMLElement* list, std::size_t segmentStart) {
    std::size_t slash = query_.find('/', segmentStart);
    std::size_t segmentEnd = slash == std::string::npos ? query_.size() : slash;
    std::string_view segment(query_.data() + segmentStart, segmentEnd - segmentStart);
    std::size_t restStart = slash == std::string::npos ? query_.size() : slash + 1;

    for (XMLElement* element = list; element != nullptr; element = element->nextSibling) {
        if (!segment.empty() && segment != "*" && segment != element->name) {
            continue;
        }
        if (restStart >= query_.size()) {
            rememberedQuery_ = query_.substr(segmentStart);
            return element;
        }
        if (XMLElement* found = Search(element->firstChild, restStart)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace ondapost::data
