/*
 * Add closes the entries at and below the new one's depth and opens it. An entry with a
 * destination is kept: this reserves objects for it and every open entry above it and links it to
 * its parent. A kept entry is written once its next kept sibling appears (Keep) or its level
 * closes (CloseFrom). Finish closes all entries and writes the root, whose /Count is every kept
 * entry.
 */
#include "print/documents/pdf/outline_writer.h"

#include <algorithm>
#include <utility>

#include "print/documents/pdf/number_format.h"
#include "print/documents/pdf/pdf_strings.h"

namespace lw::pdf {

void OutlineWriter::Add(int32_t depth, std::u32string title, std::string destination) {
    // An entry deeper than any before it goes up to where it fits.
    const size_t level = std::min(static_cast<size_t>(std::max(depth, 0)), levels_.size());
    // Moves the entry last opened at this depth to waiting, if it was kept, so that it can become
    // this one's /Prev, and ends every deeper one.
    CloseFrom(level);
    if (levels_.size() <= level) {
        levels_.resize(level + 1);
    }
    Level& here = levels_[level];
    here.hasOpen = true;
    here.open = Entry{};
    here.open.title = std::move(title);
    here.open.destination = std::move(destination);
    if (!here.open.destination.empty()) {
        Keep(level);
    }
}

void OutlineWriter::Keep(size_t depth) {
    Entry& entry = levels_[depth].open;
    // Kept already, so its ancestors are too.
    if (entry.object != 0) {
        return;
    }
    if (depth > 0) {
        // Ancestors first, so that the parent's object is set below.
        Keep(depth - 1);
    }
    // Reserved with the first kept entry; without one, Finish writes no root.
    if (root_ == 0) {
        root_ = output_.ReserveObject();
    }
    entry.object = entries_.Reserve();
    entry.parent = depth == 0 ? root_ : levels_[depth - 1].open.object;
    int32_t& parentFirst = depth == 0 ? rootFirst_ : levels_[depth - 1].open.first;
    int32_t& parentLast = depth == 0 ? rootLast_ : levels_[depth - 1].open.last;
    if (parentFirst == 0) {
        parentFirst = entry.object;
    }
    parentLast = entry.object;
    Level& here = levels_[depth];
    // The previous kept sibling learns its /Next only now, and is written.
    if (here.hasWaiting) {
        entry.previous = here.waiting.object;
        Write(here.waiting, entry.object);
        here.hasWaiting = false;
    }
    // Each open ancestor counts this entry for its /Count.
    for (size_t above = 0; above < depth; ++above) {
        ++levels_[above].open.below;
    }
    ++kept_;
}

void OutlineWriter::CloseFrom(size_t depth) {
    // Deepest first, so that a level's waiting child is written, without /Next, before the level
    // itself moves on.
    for (size_t level = levels_.size(); level-- > depth;) {
        Level& here = levels_[level];
        // The entries below have no next sibling now.
        if (level + 1 < levels_.size() && levels_[level + 1].hasWaiting) {
            Write(levels_[level + 1].waiting, 0);
            levels_[level + 1].hasWaiting = false;
        }
        // An entry that was never kept is dropped here.
        if (here.hasOpen && here.open.object != 0) {
            here.waiting = std::move(here.open);
            here.hasWaiting = true;
        }
        here.hasOpen = false;
    }
    // Level `depth` stays: its waiting entry may yet get a next sibling.
    if (levels_.size() > depth + 1) {
        levels_.resize(depth + 1);  // emptied above
    }
}

void OutlineWriter::Write(const Entry& entry, int32_t next) {
    entries_.BeginObject(entry.object);
    std::string& out = output_.PackedText();
    out += "<</Title ";
    AppendTextString(out, entry.title);
    out += " /Parent ";
    AppendReference(out, entry.parent);
    const std::pair<const char*, int32_t> links[] = {{" /Prev ", entry.previous},
                                                     {" /Next ", next},
                                                     {" /First ", entry.first},
                                                     {" /Last ", entry.last}};
    for (const auto& [key, object] : links) {
        if (object != 0) {
            out += key;
            AppendReference(out, object);
        }
    }
    if (entry.below > 0) {
        out += " /Count ";
        AppendInteger(out, entry.below);
    }
    if (!entry.destination.empty()) {
        out += " /Dest ";
        out += entry.destination;
    }
    out += ">>";
    output_.EndPackedObject();
}

int32_t OutlineWriter::Finish() {
    CloseFrom(0);
    // CloseFrom(0) leaves level 0's last entry waiting; nothing follows it now.
    if (!levels_.empty() && levels_[0].hasWaiting) {
        Write(levels_[0].waiting, 0);
        levels_[0].hasWaiting = false;
    }
    levels_.clear();
    if (root_ == 0) {
        return 0;
    }
    std::string& out = output_.Text();
    output_.BeginObject(root_);
    out += "<</Type /Outlines /First ";
    AppendReference(out, rootFirst_);
    out += " /Last ";
    AppendReference(out, rootLast_);
    out += " /Count ";
    AppendInteger(out, kept_);
    out += ">>";
    output_.EndObject();
    return root_;
}

}  // namespace lw::pdf
