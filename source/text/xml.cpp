// The XML subset reader: a byte-by-byte scan with explicit stacks of open
// elements, so nesting depth never reaches the call stack.
#include "text/xml.h"

#include "files/fileSystem.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>
#include <utility>
#include <vector>

namespace amb {

Xml::Node::~Node()
{
    // Take subtrees apart one level at a time instead of recursing.
    std::vector<Node*> pending(children.begin(), children.end());
    children.clear();
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), node->children.begin(), node->children.end());
        node->children.clear();
        delete node;
    }
}

Xml::Xml(const std::string& path) { loadFromFile(path); }

Xml::~Xml() { clear(); }

void Xml::clear()
{
    delete m_root;
    m_root = nullptr;
}

const std::list<Xml::Node*>& Xml::childs() const
{
    // An empty reader (a failed load, or none yet) has no elements rather
    // than no list.
    static const std::list<Node*> none;
    return m_root ? m_root->children : none;
}

void Xml::loadFromFile(const std::string& path)
{
    clear();
    std::string text;
    if (!hidden::readTextFile(path, text))
        throw std::runtime_error("Xml::loadFromFile: Unable to open the file " + path + ".");
    loadFromString(text);
}

namespace {

bool isBlankOrLine(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Reads one tag's attributes, starting at the character after the blank that
// follows the tag name; stops on the "/" or ">" that ends them, which is left
// for the caller. False when the reading must stop (a message was printed, or
// the text ended inside the tag).
bool readAttributes(const std::string& text, std::size_t& pos, std::list<Xml::Element>& attributes)
{
    const std::size_t size = text.size();
    for (;;) {
        Xml::Element attribute;
        while (pos < size && std::isalnum(static_cast<unsigned char>(text[pos])))
            attribute.name.push_back(text[pos++]);

        while (pos < size && isBlankOrLine(text[pos]))
            ++pos;
        if (pos >= size)
            return false;
        if (text[pos] != '=') {
            std::printf("Error: '=' expected.\n");
            return false;
        }
        ++pos;

        while (pos < size && isBlankOrLine(text[pos]))
            ++pos;
        if (pos >= size)
            return false;
        if (text[pos] != '"') {
            std::printf("Error: '\"' expected.\n");
            return false;
        }
        ++pos;

        // A byte 0xFF closes the value as the quote does.
        while (pos < size && text[pos] != '"' && text[pos] != '\xFF')
            attribute.value.push_back(text[pos++]);
        if (pos >= size)
            return false;
        ++pos;

        while (pos < size && isBlankOrLine(text[pos]))
            ++pos;
        attributes.push_back(std::move(attribute));
        if (pos >= size)
            return false;
        if (text[pos] == '/' || text[pos] == '>')
            return true;
    }
}

} // namespace

void Xml::loadFromString(const std::string& text)
{
    clear();
    m_root = new Node;

    const std::size_t size = text.size();
    std::size_t pos = 0;
    bool inTag = false;
    bool closing = false;
    std::string tagName;
    std::list<Element> attributes;
    std::vector<Node*> nodes{m_root};
    std::vector<std::string> names;

    auto endTag = [&] {
        tagName.clear();
        inTag = false;
    };

    while (pos < size) {
        const char c = text[pos];
        if (c == '\n') {
            ++pos;
            continue;
        }

        if (!inTag) {
            if (c == ' ' || c == '\t') {
                ++pos;
            } else if (c == '<') {
                attributes.clear();
                closing = false;
                inTag = true;
                ++pos;
                if (pos >= size)
                    break; // an unfinished tag adds nothing
                if (text[pos] == '/')
                    closing = true;
                else
                    tagName.push_back(text[pos]);
                ++pos;
            } else {
                std::printf("Error: '<' expected.\n");
                return;
            }
            continue;
        }

        if (c == ' ') {
            ++pos;
            if (!readAttributes(text, pos, attributes))
                return;
        } else if (c == '>') {
            if (closing) {
                if (names.empty()) {
                    std::printf("Error: </%s> find but no element is open.\n", tagName.c_str());
                    return;
                }
                if (tagName != names.back()) {
                    std::printf("Error: </%s> find but </%s> expected.\n", tagName.c_str(), names.back().c_str());
                    return;
                }
                names.pop_back();
                nodes.pop_back();
                for (const Element& a : attributes)
                    std::printf("%s %s\n", a.name.c_str(), a.value.c_str());
                attributes.clear();
            } else {
                names.push_back(tagName);
                Node* node = new Node;
                node->name = tagName;
                node->attributes = attributes;
                nodes.back()->children.push_back(node);
                nodes.push_back(node);
            }
            ++pos;
            endTag();
        } else if (c == '/') {
            if (pos + 1 >= size)
                break; // an unfinished tag adds nothing
            if (text[pos + 1] != '>') {
                std::printf("Error: '>' expected.\n");
                return;
            }
            Node* node = new Node;
            node->name = tagName;
            node->attributes = attributes;
            nodes.back()->children.push_back(node);
            pos += 2;
            endTag();
        } else {
            tagName.push_back(c);
            ++pos;
        }
    }
}

void Xml::print() const { print(m_root, -1); }

void Xml::print(const Node* node, int depth) const
{
    if (!node)
        return;
    // Depth-first with an explicit stack; children pushed in reverse so they
    // print in document order.
    std::vector<std::pair<const Node*, int>> pending{{node, depth}};
    while (!pending.empty()) {
        auto [n, d] = pending.back();
        pending.pop_back();
        for (int i = 0; i < d; ++i)
            std::fputc(' ', stdout);
        std::fputs(n->name.c_str(), stdout);
        for (const Element& a : n->attributes)
            std::printf(" %s=%s", a.name.c_str(), a.value.c_str());
        std::fputc('\n', stdout);
        for (auto it = n->children.rbegin(); it != n->children.rend(); ++it)
            pending.push_back({*it, d + 1});
    }
}

} // namespace amb
