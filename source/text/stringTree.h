// The brace-structured text tree of the definition files: the node type, its
// reader, and the cursor that pulls positional values out of a node's children.
// The reader never fails loudly: malformed text gives a partial tree, and the
// parser keeps where and why it stopped for the caller to report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#pragma GCC visibility push(default)
namespace amb {

class StringTreeLayerIterator;

// One node: a name and its owned children in text order.
class StringTree {
public:
    StringTree() = default;
    ~StringTree();
    StringTree(const StringTree&) = delete;
    StringTree& operator=(const StringTree&) = delete;

    const std::string& name() const { return m_name; }
    const std::vector<StringTree*>& childs() const { return m_childs; }

    void setName(const std::string& name) { m_name = name; }
    // Appends the child and takes ownership of it.
    void add(StringTree* child);

    int asInt() const;     // as atoi
    float asFloat() const; // as atof, narrowed
    bool asBool() const;   // exactly "true"

    StringTreeLayerIterator layerIterator();

private:
    std::string m_name;
    std::vector<StringTree*> m_childs;
};

// Cursor over one node's children; does not own the node.
class StringTreeLayerIterator {
public:
    StringTreeLayerIterator(StringTree* tree = nullptr) : m_tree(tree) {}

    explicit operator bool() const;
    // The current child; valid only while the iterator is true.
    StringTree* get() const { return m_tree->childs()[m_index]; }
    // A cursor over the current child's children; this one does not move.
    StringTreeLayerIterator iterator() const { return StringTreeLayerIterator(get()); }
    // Always moves; true while the new position is a child.
    bool forward();

    // Store the current child's value and move on; throw std::out_of_range
    // past the last child, leaving the cursor where it was.
    StringTreeLayerIterator& operator>>(int& value);
    StringTreeLayerIterator& operator>>(float& value);
    StringTreeLayerIterator& operator>>(std::string& value);

private:
    std::uint32_t m_index = 0;
    StringTree* m_tree;
};

class StringTreeParser {
public:
    // Why the last parse stopped before the end of its text; line 0 and an
    // empty message when the text was well formed.
    struct Problem {
        int line = 0;
        std::string message;
    };

    // A new root (never null) owned by the caller.
    StringTree* parseString(const std::string& text);
    // Null, silently, when the file cannot be opened.
    StringTree* parseFile(const std::string& path);

    const Problem& problem() const { return m_problem; }

private:
    Problem m_problem;
};

} // namespace amb
#pragma GCC visibility pop
