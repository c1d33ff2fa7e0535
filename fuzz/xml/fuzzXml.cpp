// Coverage-guided fuzzing of the XML subset reader: any bytes must give a tree
// (possibly partial, after a printed message) without crashes, hangs or leaks.
#include "text/xml.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The reader prints its parse errors and the tree on the standard output;
    // libFuzzer reports on the error stream.
    if (!std::freopen("/dev/null", "w", stdout))
        return 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    amb::Xml xml;
    xml.loadFromString(std::string(reinterpret_cast<const char*>(data), size));
    std::size_t count = 0;
    for (const amb::Xml::Node* node : xml.childs())
        count += node->attributes.size() + node->childs().size();
    if (count > size)
        __builtin_trap(); // every element and attribute costs at least one byte
    xml.print();
    return 0;
}
