/*
 * Cuts a font face down to a list of glyphs with HarfBuzz's subsetter and returns the new font
 * program as bytes. When glyphs are renumbered, it also returns a table from old glyph indices to
 * new ones. SubsetFont builds a subset input from the kept glyphs, the dropped tables and the
 * flags, turns that input into a plan against the face, executes the plan and copies out the
 * resulting face's data. Each HarfBuzz handle is held by a unique_ptr with HbDeleter, so every
 * early return releases whatever was created so far.
 */
#include "print/documents/pdf/font_subset.h"

#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <memory>

namespace lw::pdf {

namespace {

// Binds a HarfBuzz destroy function at compile time, so each handle alias below frees its object
// with the matching call.
template <typename T, void (*Destroy)(T*)>
struct HbDeleter {
    void operator()(T* object) const { Destroy(object); }
};
using Blob = std::unique_ptr<hb_blob_t, HbDeleter<hb_blob_t, hb_blob_destroy>>;
using Face = std::unique_ptr<hb_face_t, HbDeleter<hb_face_t, hb_face_destroy>>;
using Input =
    std::unique_ptr<hb_subset_input_t, HbDeleter<hb_subset_input_t, hb_subset_input_destroy>>;
using Plan = std::unique_ptr<hb_subset_plan_t, HbDeleter<hb_subset_plan_t, hb_subset_plan_destroy>>;

// Tables a document that places every glyph itself never reads: glyph
// substitution and positioning, and what goes with them.
constexpr hb_tag_t kUnneededTables[] = {
    HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
    HB_TAG('B', 'A', 'S', 'E'), HB_TAG('J', 'S', 'T', 'F'), HB_TAG('M', 'A', 'T', 'H'),
    HB_TAG('k', 'e', 'r', 'n'), HB_TAG('D', 'S', 'I', 'G'), HB_TAG('h', 'd', 'm', 'x'),
    HB_TAG('L', 'T', 'S', 'H'), HB_TAG('V', 'D', 'M', 'X'),
};

}  // namespace

std::optional<FontSubset> SubsetFont(hb_blob_t* file, int faceIndex,
                                     const std::vector<uint32_t>& glyphs, bool keepGlyphIndices) {
    if (file == nullptr) {
        return std::nullopt;
    }
    const Face face(hb_face_create(file, static_cast<unsigned>(faceIndex)));
    const Input input(hb_subset_input_create_or_fail());
    if (input == nullptr) {
        return std::nullopt;
    }
    hb_set_t* kept = hb_subset_input_glyph_set(input.get());
    for (const uint32_t glyph : glyphs) {
        hb_set_add(kept, glyph);
    }
    hb_set_t* dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const hb_tag_t table : kUnneededTables) {
        hb_set_add(dropped, table);
    }
    // Hinting is always stripped; RETAIN_GIDS leaves each kept glyph at its old index, which is
    // why no old-to-new table is built in that case.
    hb_subset_input_set_flags(
        input.get(), HB_SUBSET_FLAGS_NO_HINTING | (keepGlyphIndices ? HB_SUBSET_FLAGS_RETAIN_GIDS
                                                                    : HB_SUBSET_FLAGS_DEFAULT));
    const Plan plan(hb_subset_plan_create_or_fail(face.get(), input.get()));
    if (plan == nullptr) {
        return std::nullopt;
    }
    const Face subset(hb_subset_plan_execute_or_fail(plan.get()));
    if (subset == nullptr) {
        return std::nullopt;
    }
    // The blob is released when `program` leaves scope, so its bytes are copied into the result's
    // string below rather than pointed to.
    const Blob program(hb_face_reference_blob(subset.get()));
    unsigned length = 0;
    const char* data = hb_blob_get_data(program.get(), &length);
    if (data == nullptr || length == 0) {
        return std::nullopt;
    }
    FontSubset result{std::string(data, length), {}};
    if (!keepGlyphIndices) {
        const hb_map_t* newGlyphs = hb_subset_plan_old_to_new_glyph_mapping(plan.get());
        const uint32_t highest =
            glyphs.empty() ? 0 : *std::max_element(glyphs.begin(), glyphs.end());
        // The table reaches only the highest requested glyph: for glyphs {3, 7} it has 8 entries,
        // indices 3 and 7 hold their new numbers, and any index the plan does not map stays 0.
        result.newGlyphs.assign(highest + 1, 0);
        for (uint32_t glyph = 0; glyph <= highest; ++glyph) {
            const hb_codepoint_t mapped = hb_map_get(newGlyphs, glyph);
            if (mapped != HB_MAP_VALUE_INVALID) {
                result.newGlyphs[glyph] = static_cast<uint16_t>(mapped);
            }
        }
    }
    return result;
}

}  // namespace lw::pdf
