/*
 * Turns the display text into positioned characters in three stages that share chars, words, lines
 * and scale. BuildWords looks up glyphs and measures words, so it has to run before BuildLines.
 * LayOutLines joins the words into lines, wraps them, and shrinks or cuts what does not fit; after
 * a shrink it rebuilds the lines from the rescaled words. PlaceLines then walks the finished lines
 * and gives the characters their positions. Start and end indices count UTF-16 units of the text,
 * and every end is inclusive.
 */
#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "vromi/VromiLineBreakRules.h"
#include "vromi/VromiText.h"

namespace game {

// ---------------------------------------------------------------------------
// characters and words

VromiGlyph& VromiTextChar::MakeOwnGlyph(std::uint16_t id) {
    // glyph does not own what it points to, be it a glyph of the font or this one; ownGlyph keeps
    // this one alive until the record is reset or given another.
    ownGlyph = std::make_unique<VromiGlyph>();
    ownGlyph->id = id;
    glyph = ownGlyph.get();
    return *ownGlyph;
}

float VromiTextChar::KerningTo(char16_t next) const {
    if (glyph == nullptr || !glyph->kerning) return 0.0f;
    // Kerning is looked up in the left character's glyph under the character that follows it, and
    // scaled like the advance. A pair without an entry adds nothing.
    const auto amount = glyph->kerning->find(next);
    return amount == glyph->kerning->end() ? 0.0f : amount->second * scale.x;
}

std::u16string_view VromiTextWord::GetText(std::u16string_view text) const {
    // end is inclusive, so an end of 6 needs a text of at least 7 units. An empty word or one
    // outside the text gives an empty view, which LayOutLines can search without a check.
    if (start < 0 || Length() < 1 || static_cast<std::size_t>(end) + 1 > text.size()) return {};
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(Length()));
}

// ---------------------------------------------------------------------------
// measuring

void VromiText::MeasureImageCell(const VromiTextTag& tag, VromiTextChar& rec, int index) const {
    engine::GameObject* object = tag.image.get();
    auto* widget = object == nullptr ? nullptr : object->GetComponent<VromiWidget>();
    float ratio = 1.0f;
    if (widget != nullptr) {
        const engine::Vector2 size = widget->get_TextureRef()->get_Size();
        if (size.x > 0.0f && size.y > 0.0f) ratio = size.x / size.y;
    }
    const engine::Vector2 factors = ScaleAt(index);
    VromiGlyph& glyph = rec.MakeOwnGlyph(0);
    // Only x takes the texture's ratio: a 200 by 100 texture has ratio 2 and gets a cell twice as
    // wide as it is high. Without a usable size the cell stays square.
    rec.scale = engine::Vector2(ratio * scale * factors.x, scale * factors.y);
    // Cell sizes are whole numbers before scaling. A line height of 50 gives width 5, a = 47.17,
    // xAdvance 47 and xOffset 23.
    glyph.width = static_cast<std::int16_t>(std::trunc(std::fabs(font->lineHeight / 9.434f)));
    const float a = static_cast<float>(glyph.width) * 9.434f;
    glyph.xAdvance = static_cast<std::int16_t>(std::trunc(a));
    glyph.xOffset = static_cast<std::int16_t>(std::trunc(glyph.xAdvance * 0.5f));
    glyph.yOffset = 0;
    if (widget != nullptr) widget->set_Size(engine::Vector2(a * rec.scale.x, a * rec.scale.y));
}

void VromiText::BuildWords(std::u16string_view value) {
    missingGlyph = false;
    if (font == nullptr || font->glyphs.empty()) return;
    const int length = static_cast<int>(value.size());
    // chars grows but never shrinks, so it can be longer than the text. All records are reset,
    // those past length included, to leave nothing of an earlier text behind.
    if (static_cast<int>(chars.size()) < length) chars.resize(static_cast<std::size_t>(length));
    for (VromiTextChar& rec : chars) rec = VromiTextChar();
    quadCount = 0;
    words.assign(1, VromiTextWord());
    totalWidth = 0.0f;
    const bool wordless = VromiLineBreakRules::UsesWordlessBreaking();
    int w = 0;
    int pending = 0;
    float pendingWidth = 0.0f;
    const float sp = scale * static_cast<float>(charSpacing);
    // Closes the open word w. Spaces belong to the word before them: their number and width go
    // into spaceCount and spaceWidth, and end covers them.
    const auto closeWord = [&](int end) {
        words[static_cast<std::size_t>(w)].spaceCount = pending;
        words[static_cast<std::size_t>(w)].spaceWidth = pendingWidth;
        words[static_cast<std::size_t>(w)].end = end;
    };
    // Keeps w on the last entry of words, which is the word still being filled.
    const auto append = [&](int start) {
        VromiTextWord word;
        word.start = start;
        words.push_back(word);
        ++w;
    };

    for (int i = 0; i < length; ++i) {
        VromiTextChar& rec = chars[static_cast<std::size_t>(i)];
        const char16_t c = value[static_cast<std::size_t>(i)];
        if (const VromiTextTag* tag = FindTagAt(i)) {
            if (tag->kind == VromiTextTag::Image)
                if (engine::GameObject* object = tag->image.get())
                    if (auto* widget = object->GetComponent<VromiWidget>()) widget->set_Color(ColorAt(i));
            // Characters of a tag keep their records, invisible, so that an index means the same
            // in the text, in chars and in the tags.
            rec.MakeOwnGlyph(c);
            rec.scale = ScaleAt(i) * scale;
            rec.visible = false;
            if (!ignoreLineBreaks && tag->kind == VromiTextTag::LineBreak && i == tag->start) {
                // A line break becomes a word of its own between two others: the text before it is
                // closed, the tag gets its range, and a new word starts behind it. LayOutLines
                // relies on that following word when it sets firstWord to k + 1.
                closeWord(i - 1);
                const int tagEnd = tag->end;
                append(i);
                words.back().end = tagEnd;
                append(tagEnd + 1);
                pending = 0;
                pendingWidth = 0.0f;
            } else if (tag->kind == VromiTextTag::Image && i == tag->start) {
                MeasureImageCell(*tag, rec, i);
                // After spaces the image starts a new word and may move to the next line; without
                // them it stays attached to the word before it.
                if (pending >= 1) {
                    closeWord(i - 1);
                    append(i);
                    pending = 0;
                    pendingWidth = 0.0f;
                }
                words[static_cast<std::size_t>(w)].width += rec.glyph->xAdvance * rec.scale.x + sp;
            }
            continue;
        }
        rec.color = ColorAt(i);
        rec.scale = ScaleAt(i) * scale;
        rec.glyph = font->FindGlyph(c);
        if (rec.glyph == nullptr) {
            rec.glyph = font->FindGlyph(kFallbackChar);
            // Set even when the fallback glyph takes the character's place.
            missingGlyph = true;
        }
        if (IsWhiteSpace(c)) {
            rec.visible = false;
            ++pending;
            pendingWidth += rec.Advance() + sp;
            continue;
        }
        if (pending >= 1) {
            closeWord(i - 1);
            // Each character added its spacing behind itself, so the last one's share moves from
            // the word to the gap. With advances of 10, a space of 5 and sp = 2, "ab " goes from
            // 24 and 7 to a width of 22 and a spaceWidth of 9; the sum stays 31.
            words[static_cast<std::size_t>(w)].width -= sp;
            words[static_cast<std::size_t>(w)].spaceWidth += sp;
            append(i);
            pending = 0;
            pendingWidth = 0.0f;
        } else if (i >= 1 && CanBreakBetween(value[static_cast<std::size_t>(i - 1)], c, wordless)) {
            // A break without a space: the word ends here with no spaces, and only the character
            // spacing is left as its gap. This is what lets a text without spaces wrap.
            words[static_cast<std::size_t>(w)].spaceCount = 0;
            words[static_cast<std::size_t>(w)].spaceWidth = sp;
            words[static_cast<std::size_t>(w)].end = i - 1;
            words[static_cast<std::size_t>(w)].width -= sp;
            append(i);
        }
        // A character with neither its own glyph nor the fallback's takes no room and draws nothing.
        if (rec.glyph == nullptr) continue;
        VromiTextWord& word = words[static_cast<std::size_t>(w)];
        word.width += rec.Advance() + sp;
        if (kerning && i != length - 1) word.width += rec.KerningTo(value[static_cast<std::size_t>(i + 1)]);
        rec.visible = true;
        ++quadCount;
    }
    VromiTextWord& last = words[static_cast<std::size_t>(w)];
    // The last word is not closed through closeWord, so spaces at the very end of the text enter
    // no width.
    last.width -= sp;
    if (charSpacing >= 1) last.spaceWidth += sp;
    last.end = length - 1;
    for (const VromiTextWord& word : words) totalWidth += word.width + word.spaceWidth;
}

// ---------------------------------------------------------------------------
// lines

void VromiText::BuildLines() {
    // Reset here and not in LayOutLines, so the limit holds for all passes of one build together.
    shrinkPasses = 0;
    LayOutLines();
}

void VromiText::LayOutLines() {
    const float W = get_Size().x;
    const float H = get_Size().y;
    // Each turn is one full layout at the present scale. Only a shrink starts another; every other
    // path returns.
    while (true) {
        if (font == nullptr) return;
        const float lh = font->lineHeight * scale + static_cast<float>(lineSpacing);
        // Returns before lines is touched and keeps the division by lh below from running on zero
        // or a negative height.
        if (lh < 1.0f) return;
        // A height of 100 with lines of 30 gives 3; a box lower than one line still keeps one.
        const int maxLines = std::max(1, static_cast<int>(std::floor(H / lh)));

        lines.assign(1, VromiTextLine());
        std::size_t cur = 0;
        for (int k = 0; k < static_cast<int>(words.size()); ++k) {
            const VromiTextWord& word = words[static_cast<std::size_t>(k)];
            const std::u16string_view t = word.GetText(displayUnits);
            if (!ignoreLineBreaks && t.find(kLineBreakMarker) != std::u16string_view::npos) {
                // The break's word closes the line it stands in without adding to its width; the
                // next line starts with the word behind it.
                lines[cur].end = word.end;
                lines[cur].lastWord = k;
                VromiTextLine next;
                next.start = word.end + 1;
                next.firstWord = k + 1;
                lines.push_back(next);
                ++cur;
            } else {
                lines[cur].width += word.width + word.spaceWidth;
                lines[cur].end = word.end;
                lines[cur].lastWord = k;
            }
        }

        if (wrap) {
            // The size is read anew on each turn, so a line split off below is checked next and
            // split again if it is still too wide.
            for (std::size_t i = 0; i < lines.size(); ++i) {
                VromiTextLine& line = lines[i];
                if (line.width <= W) continue;
                float acc = 0.0f;
                for (int k = line.firstWord; k <= line.lastWord; ++k) {
                    const VromiTextWord& word = words[static_cast<std::size_t>(k)];
                    acc += word.width + word.spaceWidth;
                    // The first word stays even when it alone is wider than W. Otherwise the line
                    // would be left empty and the same word would be split off again without end.
                    if (acc > W && k != line.firstWord) {
                        VromiTextLine split;
                        split.firstWord = k;
                        split.start = word.start;
                        split.end = line.end;
                        split.lastWord = line.lastWord;
                        // The width from word k onwards. Three words of 40 in a W of 100 give a
                        // line of 120; at the third, acc is 120, so split gets 120 - 120 + 40 = 40
                        // and the line keeps 80.
                        split.width = line.width - acc + word.width + word.spaceWidth;
                        line.end = word.start - 1;
                        line.lastWord = k - 1;
                        line.width -= split.width;
                        // Must come last: inserting can move the vector's elements, after which
                        // line no longer refers to anything valid. The break leaves the loop that
                        // uses it.
                        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, split);
                        break;
                    }
                }
            }
        }

        // The gap behind a line's last word was needed for splitting but is not part of the
        // visible line, and would shift centred and right-aligned text.
        for (VromiTextLine& line : lines)
            if (line.lastWord >= 0 && line.lastWord < static_cast<int>(words.size()))
                line.width -= words[static_cast<std::size_t>(line.lastWord)].spaceWidth;

        if (ellipsis && !shrinkToFit) Ellipsize(maxLines);

        if (shrinkToFit) {
            float factor = 0.0f;
            // Height counts only with wrapping, where smaller words can move up and save lines.
            // Without it only the width can cause a shrink.
            const float h = wrap ? TextHeight() : 0.0f;
            if (wrap && h > H) {
                // The height cannot be solved in one step, since a new scale also changes the
                // wrapping, so it is approached in small ones. With H = 100, a text 250 high takes
                // 0.85; one 120 high takes 0.95 when its last line fills more than half of W,
                // otherwise 0.98.
                factor = h * 0.5f > H ? 0.85f : (lines.back().width > W * 0.5f ? 0.95f : 0.98f);
            } else {
                float widest = 0.0f;
                for (const VromiTextLine& line : lines) widest = std::max(widest, line.width);
                // Widths scale evenly, so one factor is enough: 250 in a W of 200 gives 0.8.
                if (widest > 0.0f && widest > W) factor = W / widest;
            }
            if (factor > 0.0f) {
                // Bounds the loop for a text that no number of passes makes fit.
                if (shrinkPasses < kMaxShrinkPasses) {
                    ++shrinkPasses;
                    Rescale(factor);
                    continue;
                }
                // The text cannot be made to fit by shrinking: cut it to the lines that fit.
                Ellipsize(maxLines);
            }
        }
        PlaceLines();
        return;
    }
}

void VromiText::PlaceLines() {
    const float W = get_Size().x;
    const float sp = scale * static_cast<float>(charSpacing);
    const float y0 = StartY();
    float acc = 0.0f;
    for (int li = 0; li < static_cast<int>(lines.size()); ++li) {
        const VromiTextLine& line = lines[static_cast<std::size_t>(li)];
        float x = LineStartX(li);
        const float z = 0.0f;
        float m = 0.0f;
        // The tallest character sets the line's height, images and other tagged characters
        // included.
        for (int c = line.start; c <= line.end && c < static_cast<int>(chars.size()); ++c)
            m = std::max(m, chars[static_cast<std::size_t>(c)].scale.y);
        const float h = m * font->lineHeight + static_cast<float>(lineSpacing);
        float upper = h * 0.5f;
        float lower = h * 0.5f;
        if (verticalAlignment == 1 || verticalAlignment == 2) {
            // The upper share is |glyphBottom / glyphTop|, which the font keeps as its descent ratio.
            upper = font->descentRatio * h;
            lower = font->ascentRatio * h;
        }
        if (li >= 1) acc += upper;
        const float y = y0 - acc;
        acc += lower;
        const float gaps = static_cast<float>(line.lastWord - line.firstWord);
        int wi = line.firstWord;
        const bool hasLastWord = line.lastWord >= 0 && line.lastWord < static_cast<int>(words.size());
        const int lastEnd = hasLastWord ? words[static_cast<std::size_t>(line.lastWord)].end : line.end;
        for (int c = line.start; c <= line.end && c < static_cast<int>(chars.size()); ++c) {
            VromiTextChar& rec = chars[static_cast<std::size_t>(c)];
            if (wi >= 0 && wi < static_cast<int>(words.size()) && c > words[static_cast<std::size_t>(wi)].end) {
                // Justified text spreads the free width over the gaps between words: W = 200, a
                // line of 170 and four words add 10 at each of the three gaps. A line of one word
                // has no gap and must not divide by zero.
                if (textAlignment == 3 && gaps > 0.0f) x += (W - line.width) / gaps;
                ++wi;
            }
            // Characters behind the last word's end belong to the line's range but are not drawn,
            // as happens after Ellipsize has shortened that word.
            if (c > lastEnd) {
                rec.visible = false;
                continue;
            }
            rec.position = engine::Vector3(x + rec.XOffset(), y, z);
            const VromiTextTag* tag = FindTagAt(c);
            if (tag != nullptr && tag->kind == VromiTextTag::Image && c == tag->start) {
                // Needs rec.position, which was set just above. Only the image's first character
                // moves x; the rest of the tag takes no room.
                PlaceImage(*tag, rec);
                x += rec.Advance() + sp;
            } else if (tag == nullptr) {
                x += rec.Advance() + sp;
            }
            if (kerning && rec.glyph != nullptr && c + 1 < static_cast<int>(chars.size())) {
                const VromiTextChar& next = chars[static_cast<std::size_t>(c + 1)];
                // Uses the id of the glyph in place rather than the text's character, so a
                // fallback or an ellipsis mark is kerned as what is drawn.
                if (next.glyph != nullptr) x += rec.KerningTo(next.glyph->id);
            }
        }
    }
}

void VromiText::PlaceImage(const VromiTextTag& tag, const VromiTextChar& rec) const {
    engine::GameObject* object = tag.image.get();
    if (object == nullptr) return;
    const auto* widget = object->GetComponent<VromiWidget>();
    const float imageHeight = widget == nullptr ? 0.0f : widget->get_Size().y;
    const float base = BaselineOffset();
    // Moves the image down from the character's position by its offset, the scaled baseline and
    // half its own height: y = 100, no offset, a baseline of 10 and a height of 40 give 70.
    object->get_transform()->set_localPosition(
        engine::Vector3(rec.position.x, rec.position.y - rec.YOffset() - base * rec.scale.y - imageHeight * 0.5f,
                        rec.position.z));
}

float VromiText::LineStartX(int line) const {
    const float W = get_Size().x;
    const float width = lines[static_cast<std::size_t>(line)].width;
    // x = 0 is the middle of the box. With W = 200 and a line of 120, left-aligned and justified
    // lines start at -100, centred ones at -60 and right-aligned ones at 100 - 120 = -20.
    if (textAlignment == 0 || textAlignment == 3) return -W / 2.0f;
    if (textAlignment == 1) return -width / 2.0f;
    return W / 2.0f - width;
}

namespace {

// The largest vertical scale among the line's characters outside every tag; 0 without one.
float UntaggedHeightScale(const VromiText& widget, const VromiTextLine& line) {
    float m = 0.0f;
    for (int c = line.start; c <= line.end && c < static_cast<int>(widget.chars.size()); ++c)
        if (widget.FindTagAt(c) == nullptr) m = std::max(m, widget.chars[static_cast<std::size_t>(c)].scale.y);
    return m;
}

}  // namespace

float VromiText::TextHeight() const {
    float height = 0.0f;
    // A line that holds nothing but tags adds only the line spacing.
    for (const VromiTextLine& line : lines)
        height += UntaggedHeightScale(*this, line) * font->lineHeight + static_cast<float>(lineSpacing);
    return height;
}

float VromiText::StartY() const {
    const float H = get_Size().y;
    const float h = TextHeight();
    const float m0 = lines.empty() ? 0.0f : UntaggedHeightScale(*this, lines.front());
    // y grows upwards from the middle of the box. With H = 200, a text height of 90 and a scaled
    // baseline of 24, alignment 2 starts at 90 - 100 - 24 = -34, alignment 1 at 100 - 24 = 76, and
    // the centred case below at 45 - 12 = 33.
    if (verticalAlignment == 2) return h - H / 2.0f - m0 * font->baseline;
    if (verticalAlignment == 1) return H / 2.0f - m0 * font->baseline;
    if (lines.size() < 2) return 0.0f;
    return h / 2.0f - m0 * font->baseline * 0.5f;
}

// Cuts each line at the first word that does not fit, puts a mark in place of that word's first
// character, and then removes the lines beyond maxLines.
void VromiText::Ellipsize(int maxLines) {
    const float W = get_Size().x;
    const int lineCount = static_cast<int>(lines.size());
    for (int li = 0; li < lineCount; ++li) {
        VromiTextLine& line = lines[static_cast<std::size_t>(li)];
        const int n = li + 1;
        float acc = 0.0f;
        for (int k = line.firstWord; k <= line.lastWord && k < static_cast<int>(words.size()); ++k) {
            VromiTextWord& word = words[static_cast<std::size_t>(k)];
            const bool tooWide = acc + word.width + word.spaceWidth >= W;
            // The last word of the last line that stays is replaced even if it fits, to show that
            // more text follows. On the text's final line nothing follows, so only the width
            // counts there.
            const bool lastKept = k == line.lastWord && n < lineCount && n >= maxLines;
            if (!tooWide && !lastKept) {
                acc += word.width + word.spaceWidth;
                continue;
            }
            const int j = word.start;
            // An empty word behind a closing line break can start past the last record and then
            // has no character to carry the mark.
            if (j < 0 || j >= static_cast<int>(chars.size())) break;
            const VromiGlyph* mark = font->FindGlyph(u'\u2026');
            if (mark == nullptr) mark = font->FindGlyph(u'-');
            VromiTextChar& cut = chars[static_cast<std::size_t>(j)];
            line.width = acc + (mark == nullptr ? 0.0f : mark->xAdvance * cut.scale.x);
            cut.glyph = mark;
            cut.visible = mark != nullptr;
            // Word, line and lastWord must all end at the mark, because PlaceLines takes its last
            // drawn character from the word and its range from the line.
            word.end = j;
            for (int c = j + 1; c <= line.end && c < static_cast<int>(chars.size()); ++c)
                chars[static_cast<std::size_t>(c)].visible = false;
            line.end = j;
            line.lastWord = k;
            break;
        }
    }
    // maxLines is at least 1, so one line is left. Characters are hidden before their line goes,
    // since PlaceLines no longer reaches them afterwards.
    while (static_cast<int>(lines.size()) > maxLines) {
        const VromiTextLine& last = lines.back();
        for (int c = last.start; c <= last.end && c < static_cast<int>(chars.size()); ++c)
            chars[static_cast<std::size_t>(c)].visible = false;
        lines.pop_back();
    }
}

// Scales the measured sizes in place, which saves running BuildWords again. Everything that was
// derived from scale must be multiplied here, or the next pass would mix sizes; factors add up by
// multiplication, so two passes of 0.95 leave 0.9025.
void VromiText::Rescale(float factor) {
    for (VromiTextChar& rec : chars) rec.scale = rec.scale * factor;
    for (VromiTextWord& word : words) {
        word.width *= factor;
        word.spaceWidth *= factor;
    }
    for (VromiTextLine& line : lines) line.width *= factor;
    for (const VromiTextTag& tag : tags) {
        if (tag.kind != VromiTextTag::Image) continue;
        if (engine::GameObject* object = tag.image.get()) {
            engine::Transform* transform = object->get_transform();
            // The widget's size was set while measuring, so the image follows the text through its
            // transform.
            transform->set_localScale(transform->get_localScale() * factor);
        }
    }
    totalWidth *= factor;
    // The next pass takes its line height and character spacing from this. lineSpacing is not
    // scaled and keeps its full size.
    scale *= factor;
}

}  // namespace game
