// Coverage-guided fuzzing of the definition syntax reader: any bytes must give
// a tree that the cursor can walk, without crashes, hangs or leaks.
#include "text/stringTree.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    amb::StringTreeParser parser;
    std::unique_ptr<amb::StringTree> root(parser.parseString(std::string(reinterpret_cast<const char*>(data), size)));
    if (!root)
        __builtin_trap();

    // Walk every node without recursion, reading values as the loaders do.
    std::vector<amb::StringTree*> pending{root.get()};
    while (!pending.empty()) {
        amb::StringTree* node = pending.back();
        pending.pop_back();
        node->asBool();
        amb::StringTreeLayerIterator it = node->layerIterator();
        while (it) {
            pending.push_back(it.get());
            amb::StringTreeLayerIterator inner = it.iterator();
            int i = 0;
            float f = 0;
            std::string s;
            try {
                inner >> i >> f >> s >> i;
            } catch (const std::out_of_range&) {
            }
            it.forward();
        }
    }
    return 0;
}
