// Spell editor: settings table, building the spell, the create button and drawing.
#include "gui/spellBulletEditor.h"

#include "files/fileSystem.h"
#include "common/playerSkills.h"
#include "common/guiFonts.h"
#include "gui/numberFormat.h"
#include "living/itemSlot.h"
#include "magic/spellList.h"
#include "magic/spellRanges.h"
#include "sprite/metaTexture.h"
#include "sprite/sprites.h"
#include "window/input.h"
#include "window/view.h"

#include <GL/gl.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// The row whose choice a slider depends on; Always sliders show for every choice.
enum class Row { Always, Pattern, Motion };
enum class Format { Integer, OneDecimal, Damages };

struct SliderSetup {
    float x, y;
    SpellFigureRange range;
    const char* caption;
    Row row;
    int choice;
    Format format;
};

namespace r = spellRanges;

// Indexed by slider: position, bounds, caption, the row and choice that show it, and how its value
// is written. Sliders sharing a position (0 and 2; 7, 11 and 12; 8 and 13) belong to different
// choices of one row, so at most one of them is active at a time.
constexpr SliderSetup sliderSetups[SpellBulletEditor::sliderCount] = {
    {70, 108, r::fanShots, "Number:", Row::Pattern, 1, Format::Integer},
    {178, 108, r::fanArc, "Ang sep:", Row::Pattern, 1, Format::OneDecimal},
    {70, 108, r::radialShots, "Number:", Row::Pattern, 2, Format::Integer},
    {70, 198, r::speed, "Speed:", Row::Always, 0, Format::OneDecimal},
    {178, 198, r::size, "Size:", Row::Always, 0, Format::OneDecimal},
    {70, 214, r::power, "Power:", Row::Always, 0, Format::Damages},
    {178, 214, r::life, "Life:", Row::Always, 0, Format::Integer},
    {70, 290, r::directionIncrement, "Dir incr:", Row::Motion, 1, Format::OneDecimal},
    {178, 290, r::speedIncrement, "Spd incr:", Row::Motion, 1, Format::OneDecimal},
    {70, 306, r::directionWiggle, "Dir wiggle:", Row::Motion, 1, Format::OneDecimal},
    {178, 306, r::speedWiggle, "Spd wiggle:", Row::Motion, 1, Format::OneDecimal},
    {70, 290, r::gravity, "Gravity:", Row::Motion, 2, Format::OneDecimal},
    {70, 290, r::minimumVx, "Min vx:", Row::Motion, 3, Format::OneDecimal},
    {178, 290, r::minimumVy, "Min vy:", Row::Motion, 3, Format::OneDecimal},
};

// Sliders 4 to 7 (as indices) are always there; the others follow their row.
constexpr int firstAlways = 3;
constexpr int endAlways = 7;

const char* const patternTexts[] = {"Directional", "Multi Directional", "Radial"};
const char* const iconTexts[] = {"Fire", "Fire + Pierce"};
const char* const motionTexts[] = {"Linear", "Extented", "Gravity", "Bounce"};
constexpr int rowCells = 8;

// The icon sprite in the interface atlas; -1 before the atlas is loaded (nothing draws then).
int interfaceSprite(const char* name)
{
    try {
        return amb::metatextureFind("userInterface")->spriteIndex(name);
    } catch (const std::runtime_error&) {
        return -1;
    }
}

// Integer formats truncate toward zero, so 12.7 gives "12" or "12 damages"; every other slider
// shows one decimal.
std::string sliderText(const SliderSetup& setup, float value)
{
    switch (setup.format) {
    case Format::Integer:
        return amb::toString(static_cast<int>(value));
    case Format::Damages:
        return amb::toString(static_cast<int>(value)) + " damages";
    default:
        return formatOneDecimal(value);
    }
}

void setColour(unsigned char r, unsigned char g, unsigned char b) { glColor4ub(r, g, b, 255); }

} // namespace

SpellBulletEditor::SpellBulletEditor(Inventory* backpack, Inventory* bar, ItemSlot* cursor, int x, int y)
    : m_backpack(backpack), m_bar(bar), m_cursor(cursor), m_x(static_cast<float>(x)), m_y(static_cast<float>(y))
{
    m_name.setup(37, 37, "spell_bullet");
    m_pattern.setup(16, 71, rowCells, interfaceSprite("magic_burst"), 3);
    m_icon.setup(16, 158, rowCells, interfaceSprite("magic_icons"), 2);
    m_motion.setup(16, 251, rowCells, interfaceSprite("magic_motion"), 4);
    // Each slider takes its position and bounds from the table and starts with the knob at the
    // left end, so each setting starts at its range's minimum.
    for (int i = 0; i < sliderCount; ++i) {
        const SliderSetup& s = sliderSetups[i];
        m_sliders[static_cast<std::size_t>(i)].setup(s.x, s.y, s.range.min, s.range.max);
    }
}

// n counts from 1, so value(6) reads slider index 5, the power.
float SpellBulletEditor::value(int n) const { return m_sliders[static_cast<std::size_t>(n - 1)].value(); }

bool SpellBulletEditor::active(int slider) const
{
    // A slider whose row has another choice selected is neither updated nor drawn and shows no
    // hover text.
    const SliderSetup& s = sliderSetups[slider];
    switch (s.row) {
    case Row::Pattern:
        return m_pattern.selected() == s.choice;
    case Row::Motion:
        return m_motion.selected() == s.choice;
    default:
        return true;
    }
}

float SpellBulletEditor::originX(const amb::View& view) const
{
    // Truncating to whole pixels keeps the widgets aligned: view x 10.6 plus 100 gives 110.
    return static_cast<float>(static_cast<int>(view.x() + m_x));
}
float SpellBulletEditor::originY(const amb::View& view) const
{
    return static_cast<float>(static_cast<int>(view.y() + m_y));
}

SpellBullet SpellBulletEditor::buildSpell() const
{
    SpellBullet spell;
    // Power is the first of the six constructor arguments and the rest are zero.
    spell.damage = DamageRecord(value(6), 0, 0, 0, 0, 0);
    spell.life = value(7);
    spell.size = value(5);
    // Icon choice 1 is the one whose hover text is "Fire + Pierce".
    spell.pierce = m_icon.selected() == 1;

    // Choice 1 fans value(1) shots spread by value(2), choice 2 is radial with value(3) shots, and
    // any other choice fires a single bullet; each pattern's list starts with the speed.
    switch (m_pattern.selected()) {
    case 1:
        spell.patternKind = SpellBullet::Fan;
        spell.patternParameters = {value(4), value(1), value(2)};
        break;
    case 2:
        spell.patternKind = SpellBullet::Radial;
        spell.patternParameters = {value(4), value(3)};
        break;
    default:
        spell.patternKind = SpellBullet::Single;
        spell.patternParameters = {value(4)};
        break;
    }

    // The angle comes first; every cast replaces it with the caster's aim.
    switch (m_motion.selected()) {
    // After the angle come sliders 8, 10, 9 and 11: direction increment, direction wiggle, speed
    // increment, speed wiggle.
    case 1:
        spell.motionType = SpellBullet::DirectionalExt;
        spell.motionParameters = {0, value(8), value(10), value(9), value(11)};
        break;
    case 2:
        spell.motionType = SpellBullet::Gravity;
        spell.motionParameters = {0, value(12)};
        break;
    case 3:
        spell.motionType = SpellBullet::Bounce;
        spell.motionParameters = {0, value(13), value(14)};
        break;
    default:
        spell.motionType = SpellBullet::Directional;
        spell.motionParameters = {0};
        break;
    }
    return spell;
}

void SpellBulletEditor::update(const amb::View& view, float)
{
    guiHasMouse = true;
    const float ox = originX(view), oy = originY(view);
    // The option rows see the frame's press before the name field can clear it.
    m_pattern.update(ox, oy);
    m_icon.update(ox, oy);
    m_motion.update(ox, oy);
    // A focused name keeps the frame's input: nothing below sees a press then.
    m_name.update(ox, oy);
    // The always-shown sliders update first, then those whose row choice holds; the others keep
    // their knobs, which still give their values if their choice is picked later.
    for (int i = firstAlways; i < endAlways; ++i)
        m_sliders[static_cast<std::size_t>(i)].update(ox, oy);
    for (int i = 0; i < sliderCount; ++i)
        if ((i < firstAlways || i >= endAlways) && active(i))
            m_sliders[static_cast<std::size_t>(i)].update(ox, oy);
    create(view);
}

void SpellBulletEditor::create(const amb::View& view)
{
    // Only a fresh left press with nothing on the pointer creates, so a held item is never
    // overwritten.
    if (!amb::mousePressed(amb::mb_left) || !m_cursor->isEmpty())
        return;
    const int ox = static_cast<int>(originX(view)), oy = static_cast<int>(originY(view));
    const int mx = static_cast<int>(amb::View::mouse_x()), my = static_cast<int>(amb::View::mouse_y());
    // The button spans x from 68 to 186 and y from 387 to 413 past the origin, with the pointer
    // truncated to whole pixels first.
    if (!(ox + 67 < mx && mx <= ox + 186 && oy + 386 < my && my <= oy + 413))
        return;
    *m_cursor = ItemSlot(AssetId(AssetCategory::Spell, static_cast<std::uint16_t>(m_icon.selected())), 1);
    // The item carries a fresh list holding the one built spell, cast as entry 0 and named after
    // the field's text.
    auto list = std::make_shared<SpellList>();
    list->spells.push_back(std::make_unique<SpellBullet>(buildSpell()));
    list->castOrder.push_back(0);
    list->name = m_name.text();
    m_cursor->setSpells(std::move(list));
}

void SpellBulletEditor::draw(const amb::View& view, const amb::Font&) const
{
    const float ox = originX(view), oy = originY(view);
    amb::metatextureUse("userInterface");
    // The background first; the atlas selected here also gives the sliders' sprite.
    amb::drawSprite("craftBullet", 0, ox - 5, oy - 21);
    m_pattern.draw(ox, oy);
    m_icon.draw(ox, oy);
    m_motion.draw(ox, oy);
    // Inactive sliders are hidden, so sliders sharing a place never draw over each other.
    for (int i = 0; i < sliderCount; ++i)
        if (active(i))
            m_sliders[static_cast<std::size_t>(i)].draw(ox, oy);
    m_name.draw(ox, oy);

    const amb::Font& small = GuiFonts::instance().small();
    setColour(92, 66, 46);
    // The cost is rebuilt from the settings each frame and written truncated to a whole number,
    // followed by SP.
    small.draw(ox + 230, oy + 23, amb::toString(static_cast<int>(buildSpell().cost())) + " SP", 2, 0);
    // Each caption stands left of its slider's column.
    for (int i = 0; i < sliderCount; ++i) {
        const SliderSetup& s = sliderSetups[i];
        if (active(i))
            small.draw(ox + (s.x < 100 ? 26 : 126), oy + s.y, s.caption);
    }
    // White again, so the hover text and later drawing are not tinted.
    setColour(255, 255, 255);
    drawHoverText(ox, oy);
}

void SpellBulletEditor::drawHoverText(float ox, float oy) const
{
    const amb::Font& regular = GuiFonts::instance().regular();
    const float tx = amb::View::mouse_x() + 16, ty = amb::View::mouse_y() + 16;
    // The first option row under the pointer names its option; only when none is hovered does each
    // active slider under the pointer show its value, 16 pixels right of and below the pointer.
    if (const int option = m_pattern.optionAt(ox, oy); option >= 0) {
        regular.draw(tx, ty, patternTexts[option]);
    } else if (const int icon = m_icon.optionAt(ox, oy); icon >= 0) {
        regular.draw(tx, ty, iconTexts[icon]);
    } else if (const int motion = m_motion.optionAt(ox, oy); motion >= 0) {
        regular.draw(tx, ty, motionTexts[motion]);
    } else {
        for (int i = 0; i < sliderCount; ++i) {
            const Slider& slider = m_sliders[static_cast<std::size_t>(i)];
            if (active(i) && slider.isOver(ox, oy))
                regular.draw(tx, ty, sliderText(sliderSetups[i], slider.value()));
        }
    }
}
