// A small XML reader for the engine's asset lists: elements, double-quoted
// attributes, self-closing elements and nesting; no text content, comments,
// processing instructions or entities. Parse errors are printed, never thrown.
#pragma once

#include <list>
#include <string>

#pragma GCC visibility push(default)
namespace amb {

class Xml {
public:
    // One attribute.
    struct Element {
        std::string name;
        std::string value; // exactly the characters between the quotes
    };

    // One element; owns its children.
    struct Node {
        Node() = default;
        ~Node();
        Node(const Node&) = delete;
        Node& operator=(const Node&) = delete;

        const std::list<Node*>& childs() const { return children; }

        std::string name;
        std::list<Element> attributes;
        std::list<Node*> children;
    };

    Xml() = default;
    // Throws as loadFromFile does.
    explicit Xml(const std::string& path);
    ~Xml();
    Xml(const Xml&) = delete;
    Xml& operator=(const Xml&) = delete;

    void clear();
    // Throws std::runtime_error when the file cannot be opened.
    void loadFromFile(const std::string& path);
    void loadFromString(const std::string& text);

    // The top-level elements; none while the reader is empty.
    const std::list<Node*>& childs() const;

    void print() const;
    void print(const Node* node, int depth) const;

private:
    Node* m_root = nullptr;
};

} // namespace amb
#pragma GCC visibility pop
