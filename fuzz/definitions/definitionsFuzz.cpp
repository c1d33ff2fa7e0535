// Feeds arbitrary bytes to the definition value readers (as tree text) and to
// the save-side stream forms of the game's build: a definition cut short may
// only throw the tree iterator's error, and no read may leave its buffer.
#include "assets_api/assetRegistry.h"
#include "assets_api/damageRecord.h"
#include "assets_api/dropEntry.h"
#include "assets_api/monsterType.h"
#include "assets_api/resistanceVector.h"
#include "assets_api/treeReaders.h"
#include "collision/rect.h"
#include "stream/streamData.h"
#include "text/stringTree.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

// op % 8 picks one of eight reader combinations, each pulling one or two values through the same
// iterator.
void readDefinition(std::uint8_t op, amb::StringTreeLayerIterator& it)
{
    switch (op % 8) {
    case 0: {
        DamageRecord d;
        it >> d;
        break;
    }
    case 1: {
        std::vector<DamageRecord> v;
        it >> v;
        break;
    }
    case 2: {
        std::vector<DropEntry> v;
        // Drop lists go through readDropList instead of operator>>.
        readDropList(it, v);
        break;
    }
    case 3: {
        std::map<AssetId, AssetId> m;
        it >> m;
        break;
    }
    case 4: {
        std::vector<std::tuple<int, int, std::vector<DropEntry>>> v;
        it >> v;
        break;
    }
    case 5: {
        ResistanceVector r;
        amb::Color c;
        // Two reads in a row, so a tree that holds only the first value throws at the second.
        it >> r >> c;
        break;
    }
    case 6: {
        std::vector<MonsterType> v;
        std::vector<std::tuple<int, std::string, std::string>> t;
        it >> v >> t;
        break;
    }
    case 7: {
        std::map<AssetId, int> m;
        std::vector<std::tuple<int, AssetId, float>> v;
        it >> m >> v;
        break;
    }
    }
}

void readStream(std::uint8_t op, amb::StreamData& s)
{
    switch (op % 6) {
    case 0: {
        DamageRecord d;
        s >> d;
        break;
    }
    case 1: {
        std::vector<AssetId> v;
        s >> v;
        break;
    }
    case 2: {
        std::vector<bool> v;
        bool b = false;
        s >> v >> b;
        break;
    }
    case 3: {
        amb::Rect r;
        MonsterType t{};
        s >> r >> t;
        break;
    }
    case 4: {
        std::vector<char> v;
        s >> v;
        break;
    }
    case 5: {
        std::vector<bool> v;
        s >> v;
        amb::StreamData out;
        out << v << static_cast<const char*>("x");
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // This setup runs once per process: stdout goes to /dev/null, and "a" is registered as a Drop
    // name so that some inputs can name a known asset.
    static const bool quiet = [] {
        // The unknown-name warnings would flood the output.
        std::freopen("/dev/null", "w", stdout);
        registerAssetName("a", AssetCategory::Drop);
        return true;
    }();
    (void)quiet;
    // At least one selector byte and one data byte are needed.
    if (size < 2)
        return 0;
    const std::uint8_t op = data[0];
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    // The high bit chooses the stream path. For example, op 0x85 (133) gives 133 % 6 = 1, a vector
    // of AssetId, then 133 >> 3 = 16 and 16 % 6 = 4, a vector of char.
    if (op & 0x80) {
        amb::StreamData s;
        s.write(rest.data(), 1, static_cast<std::uint32_t>(rest.size()));
        s.rewind();
        readStream(op, s);
        // The second read starts where the first one stopped in the same buffer.
        readStream(op >> 3, s);
        return 0;
    }
    std::unique_ptr<amb::StringTree> tree(amb::StringTreeParser().parseString(rest));
    amb::StringTreeLayerIterator it(tree.get());
    try {
        // Readers move the iterator forward; the loop ends when the layer is used up or a reader
        // throws out_of_range.
        while (it)
            readDefinition(op, it);
    } catch (const std::out_of_range&) {
        // A definition cut short: the reader's documented error.
    }
    return 0;
}
