// Tree nodes, the tokenizer and the block builder of the definition syntax.
// Building and destroying never recurse, so any nesting depth is safe.
#include "text/stringTree.h"

#include "files/fileSystem.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace amb {

StringTree::~StringTree()
{
    // Take subtrees apart one level at a time instead of recursing.
    std::vector<StringTree*> pending = std::move(m_childs);
    while (!pending.empty()) {
        StringTree* node = pending.back();
        pending.pop_back();
        for (StringTree* child : node->m_childs)
            pending.push_back(child);
        node->m_childs.clear();
        delete node;
    }
}

void StringTree::add(StringTree* child) { m_childs.push_back(child); }

int StringTree::asInt() const
{
    // atoi, saturating on overflow as the Windows runtime does.
    long v = std::strtol(m_name.c_str(), nullptr, 10);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

float StringTree::asFloat() const
{
    double v = std::atof(m_name.c_str());
    // Out-of-range doubles become infinities rather than an undefined narrowing.
    if (v > FLT_MAX)
        return HUGE_VALF;
    if (v < -FLT_MAX)
        return -HUGE_VALF;
    return static_cast<float>(v);
}

bool StringTree::asBool() const { return m_name == "true"; }

StringTreeLayerIterator StringTree::layerIterator() { return StringTreeLayerIterator(this); }

StringTreeLayerIterator::operator bool() const { return m_tree && m_index < m_tree->childs().size(); }

bool StringTreeLayerIterator::forward()
{
    ++m_index;
    return m_index < m_tree->childs().size();
}

StringTreeLayerIterator& StringTreeLayerIterator::operator>>(int& value)
{
    if (!*this)
        throw std::out_of_range("StringTreeLayerIterator::operator>>(int&).\n");
    value = get()->asInt();
    ++m_index;
    return *this;
}

StringTreeLayerIterator& StringTreeLayerIterator::operator>>(float& value)
{
    if (!*this)
        throw std::out_of_range("StringTreeLayerIterator::operator>>(float&).\n");
    value = get()->asFloat();
    ++m_index;
    return *this;
}

StringTreeLayerIterator& StringTreeLayerIterator::operator>>(std::string& value)
{
    if (!*this)
        throw std::out_of_range("StringTreeLayerIterator::operator>>(std::string&).\n");
    value = get()->name();
    ++m_index;
    return *this;
}

namespace {

enum class Token { Word, Open, Close, Colon, End };

// Reads tokens from one text. The end of the text reads as the character 0.
class Tokenizer {
public:
    explicit Tokenizer(const std::string& text) : m_text(text) {}

    Token next()
    {
        // Once the end is reached every further token is the end.
        if (m_ended)
            return Token::End;
        Token t = read();
        if (t == Token::End)
            m_ended = true;
        return t;
    }

    const std::string& word() const { return m_word; }

    // Why the reading ended before the text did, and the line it ended on; empty when the
    // text simply ran out.
    const std::string& problem() const { return m_problem; }
    int problemLine() const { return m_problemLine; }
    // The line of the last character read.
    int line() const { return lineOf(m_pos == 0 ? 0 : m_pos - 1); }

private:
    static bool isBlank(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    // ASCII only: bytes above 0x7F are not letters.
    static bool isAsciiAlnum(int c)
    {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    static bool startsWord(int c) { return isAsciiAlnum(c) || c == '_' || c == '-' || c == '.' || c == '+'; }
    static bool continuesWord(int c) { return isAsciiAlnum(c) || c == '_' || c == '.'; }

    bool atEnd() const { return m_pos >= m_text.size(); }
    int peek() const { return atEnd() ? 0 : static_cast<unsigned char>(m_text[m_pos]); }
    int get()
    {
        if (atEnd())
            return 0;
        return static_cast<unsigned char>(m_text[m_pos++]);
    }
    void advance() { m_c = get(); }

    Token read()
    {
        for (;;) {
            while (isBlank(m_c))
                advance();
            if (m_c != '/')
                break;
            int following = peek();
            if (following == '/') {
                get();
                do
                    advance();
                while (m_c != '\n' && m_c != 0);
                if (m_c == 0)
                    return Token::End;
                advance();
            } else if (following == '*') {
                get();
                // The '*' of the opening does not count towards the closing "*/".
                int previous = 0;
                for (;;) {
                    advance();
                    if (m_c == 0)
                        return Token::End;
                    if (previous == '*' && m_c == '/')
                        break;
                    previous = m_c;
                }
                advance();
            } else {
                // A lone '/' begins no token: it ends the reading.
                return fail("a '/' that begins no comment", m_pos - 1);
            }
        }

        switch (m_c) {
        case '{':
            advance();
            return Token::Open;
        case '}':
            advance();
            return Token::Close;
        case ':':
            advance();
            return Token::Colon;
        case '"':
            return readQuoted();
        default:
            break;
        }
        if (startsWord(m_c)) {
            m_word.assign(1, static_cast<char>(m_c));
            for (advance(); continuesWord(m_c); advance())
                m_word.push_back(static_cast<char>(m_c));
            return Token::Word;
        }
        if (m_c == 0 && atEnd())
            return Token::End;
        return fail("an unexpected character", m_pos - 1);
    }

    // Quoted word; the end of the text inside it ends the reading, and the
    // unfinished word is dropped.
    Token readQuoted()
    {
        m_word.clear();
        const std::size_t opening = m_pos - 1;
        for (;;) {
            if (atEnd())
                return fail("a quoted word without its closing quote", opening);
            char c = m_text[m_pos++];
            if (c == '"')
                break;
            if (c == '\\') {
                if (atEnd())
                    return fail("a quoted word without its closing quote", opening);
                char e = m_text[m_pos++];
                if (e == '"')
                    m_word.push_back('"');
                else if (e == 'n')
                    m_word.push_back('\n');
                else {
                    m_word.push_back('\\');
                    m_word.push_back(e);
                }
            } else {
                m_word.push_back(c);
            }
        }
        advance();
        return Token::Word;
    }

    Token fail(const char* problem, std::size_t at)
    {
        m_problem = problem;
        m_problemLine = lineOf(at);
        return Token::End;
    }

    int lineOf(std::size_t at) const
    {
        at = std::min(at, m_text.size());
        return 1 + static_cast<int>(std::count(m_text.begin(), m_text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    }

    const std::string& m_text;
    std::string m_problem;
    int m_problemLine = 0;
    std::size_t m_pos = 0;
    int m_c = ' ';
    bool m_ended = false;
    std::string m_word;
};

} // namespace

StringTree* StringTreeParser::parseString(const std::string& text)
{
    StringTree* root = new StringTree;
    m_problem = {};
    Tokenizer tokens(text);
    Token t = tokens.next();
    if (t != Token::Open) {
        if (!tokens.problem().empty())
            m_problem = {tokens.problemLine(), tokens.problem()};
        else if (t != Token::End)
            m_problem = {tokens.line(), "text before the opening \"{\""};
        return root;
    }

    // The open blocks, innermost last; an explicit stack keeps deep nesting
    // off the call stack.
    std::vector<StringTree*> open{root};
    t = tokens.next();
    for (;;) {
        switch (t) {
        case Token::Word: {
            StringTree* child = new StringTree;
            child->setName(tokens.word());
            open.back()->add(child);
            t = tokens.next();
            if (t == Token::Colon) {
                t = tokens.next();
                if (t == Token::Open) {
                    open.push_back(child);
                    t = tokens.next();
                    break;
                }
                // key : value keeps the key and drops the value.
                t = tokens.next();
            }
            break;
        }
        case Token::Open: {
            StringTree* child = new StringTree;
            open.back()->add(child);
            open.push_back(child);
            t = tokens.next();
            break;
        }
        case Token::Close:
            open.pop_back();
            if (open.empty())
                return root; // the text after the root's block is never read
            t = tokens.next();
            break;
        case Token::Colon:
            // A colon after no word has no meaning: skip it.
            t = tokens.next();
            break;
        case Token::End:
            if (!tokens.problem().empty())
                m_problem = {tokens.problemLine(), tokens.problem()};
            else
                m_problem = {tokens.line(), "a block without its closing \"}\""};
            // Every open block gets one empty-named child and ends.
            for (auto it = open.rbegin(); it != open.rend(); ++it)
                (*it)->add(new StringTree);
            return root;
        }
    }
}

StringTree* StringTreeParser::parseFile(const std::string& path)
{
    std::string text;
    m_problem = {};
    if (!hidden::readTextFile(path, text))
        return nullptr;
    return parseString(text);
}

} // namespace amb
