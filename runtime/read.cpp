#include "runtime/read.h"

#include <algorithm>

#include "runtime/console.h"

namespace xb {

namespace {

constexpr int kCtrlU = 21;  // undo the edits of the field
constexpr int kCtrlW = 23;  // end the read, as PgDn

}  // namespace

Read::Read(Console& console, ReadOptions& options, ReadStack* stack)
    : console_(console), options_(options), stack_(stack) {}

Read::~Read() = default;

Get& Read::add(Get get) {
    gets_.push_back(std::move(get));
    gets_.back().display(console_.screen(), ColourSlot::Unselected, options_.dateFormat);
    return gets_.back();
}

void Read::clear() {
    if (!running_) gets_.clear();
}

void Read::display() {
    for (const Get& g : gets_) g.display(console_.screen(), ColourSlot::Unselected, options_.dateFormat);
}

Get* Read::activeGet() { return running_ && pos_ < gets_.size() ? &gets_[pos_] : nullptr; }

std::string Read::readVar() const { return running_ && pos_ < gets_.size() ? gets_[pos_].name() : ""; }

void Read::setActiveValue(const Value& value) {
    Get* g = activeGet();
    if (!g) return;
    Value before = g->value();
    g->assign(value);
    if (!(g->value() == before)) updated_ = true;
    buffer_ = g->editBuffer(options_.dateFormat);
    showActive();
}

void Read::showActive() {
    Get& g = gets_[pos_];
    Screen& screen = console_.screen();
    screen.write(g.row(), g.col(), buffer_->text(), ColourSlot::Enhanced);
    screen.setCursor(g.row(), g.col() + std::max(buffer_->cursor(), 0));
}

// Moves the cursor to the first field from `index` on (or back) whose WHEN
// lets it in. False when there is none.
bool Read::enter(size_t index, Move direction) {
    const size_t from = pos_;
    for (size_t i = index; i < gets_.size(); direction == Move::Up ? --i : ++i) {
        pos_ = i;
        buffer_ = gets_[i].editBuffer(options_.dateFormat);
        if (gets_[i].checkWhen()) {
            showActive();
            return true;
        }
        if (terminated_) return false;
        if (direction == Move::Up && i == 0) break;
    }
    pos_ = from;
    return false;
}

// Up on the first field or Down on the last: the cursor comes back to the
// field, unless those keys end the read.
bool Read::stayInField() {
    if (options_.exitAtEdges || terminated_) return false;
    buffer_ = gets_[pos_].editBuffer(options_.dateFormat);
    showActive();
    return true;
}

// Writes the edit buffer into the variable. False (and a bell) when the
// buffer holds no valid value.
bool Read::assignActive() {
    if (!buffer_->changed()) return true;
    Get& g = gets_[pos_];
    auto value = g.valueOf(*buffer_, options_.dateFormat);
    if (!value) {
        console_.bell();
        if (options_.invalidValue) options_.invalidValue(g);
        return false;
    }
    Value before = g.value();
    g.assign(*value);
    if (!(g.value() == before)) updated_ = true;
    return true;
}

// Assigns the field, shows it formatted and asks its VALID.
bool Read::leaveActive() {
    if (!assignActive()) return false;
    Get& g = gets_[pos_];
    buffer_ = g.editBuffer(options_.dateFormat);
    if (!g.checkValid()) {
        if (!terminated_) {
            buffer_ = g.editBuffer(options_.dateFormat);
            showActive();
        }
        return terminated_;
    }
    g.display(console_.screen(), ColourSlot::Unselected, options_.dateFormat);
    return true;
}

void Read::runHandler(int key) {
    Get& g = gets_[pos_];
    // The handler sees the value typed so far.
    if (buffer_->changed()) {
        if (auto value = g.valueOf(*buffer_, options_.dateFormat)) {
            Value before = g.value();
            g.assign(*value);
            if (!(g.value() == before)) updated_ = true;
        }
    }
    Value before = g.value();
    console_.keyboard().dispatch(key, g.name());
    if (!(g.value() == before)) {
        updated_ = true;
        buffer_ = g.editBuffer(options_.dateFormat);
    }
    if (!terminated_) showActive();
}

void Read::restoreStart() {
    for (size_t i = 0; i < gets_.size() && i < start_.size(); ++i) gets_[i].assign(start_[i]);
    updated_ = false;
    display();
}

Read::Move Read::editKey(int key) {
    EditBuffer& b = *buffer_;
    switch (key) {
        case key::kEnter: return Move::Enter;
        case key::kDown:
        case key::kTab: return Move::Down;
        case key::kUp:
        case key::kShiftTab: return Move::Up;
        case key::kPgDn:
        case key::kPgUp:
        case kCtrlW: return Move::End;
        case key::kLeft: b.left(); break;
        case key::kRight: b.right(); break;
        case key::kHome: b.home(); break;
        case key::kEnd: b.end(); break;
        case key::kDel: b.deleteChar(); break;
        case key::kBackspace: b.backspace(); break;
        case key::kCtrlY: b.clearToEnd(); break;
        case kCtrlU: buffer_ = gets_[pos_].editBuffer(options_.dateFormat); break;
        case key::kIns: {
            options_.insert = !options_.insert;
            Screen& screen = console_.screen();
            if (screen.cursorShape() != CursorShape::None)
                screen.setCursorShape(options_.insert ? CursorShape::LowerHalf : CursorShape::Underline);
            break;
        }
        default:
            // A character the code page has no byte for is refused with the
            // bell, never stored as something else; so is a digit that no
            // longer fits the integer part of a number.
            if (key == key::kNoCharacter) {
                console_.bell();
                break;
            }
            if (key < 32 || key > 255) break;
            if (!b.type(static_cast<char>(key), options_.insert)) {
                if (b.integerFull() && key >= '0' && key <= '9') console_.bell();
                break;
            }
            if (b.typedOut() && !options_.confirm) return Move::Enter;
            break;
    }
    return Move::Stay;
}

ReadResult Read::run() {
    ReadResult result;
    if (gets_.empty() || running_) return result;

    struct Running {
        Read& r;
        CursorShape shape;
        explicit Running(Read& read) : r(read), shape(read.console_.screen().cursorShape()) {
            r.running_ = true;
            r.terminated_ = false;
            r.updated_ = false;
            if (r.stack_) r.stack_->reads_.push_back(&r);
        }
        ~Running() {
            if (r.stack_) {
                auto& v = r.stack_->reads_;
                v.erase(std::remove(v.begin(), v.end(), &r), v.end());
            }
            r.running_ = false;
            r.buffer_.reset();
            r.console_.screen().setCursorShape(shape);
        }
    } running(*this);

    start_.clear();
    for (const Get& g : gets_) start_.push_back(g.value());
    Keyboard& keyboard = console_.keyboard();

    bool active = enter(0, Move::Down);
    while (active && !terminated_) {
        int key = keyboard.waitKey();
        if (keyboard.isBound(key)) {
            runHandler(key);
            continue;
        }
        if (key == key::kEsc) {
            if (!options_.escape) continue;
            restoreStart();
            result.escaped = true;
            break;
        }
        Move move = editKey(key);
        // The field shows what was typed before its check runs: a check may
        // open a window or refuse, and the operator must see what it judged.
        showActive();
        if (move == Move::Stay) continue;
        if (!leaveActive() || terminated_) continue;
        switch (move) {
            case Move::Enter:
                active = pos_ + 1 < gets_.size() && enter(pos_ + 1, Move::Down);
                break;
            case Move::Down:
                if (pos_ + 1 < gets_.size() && enter(pos_ + 1, Move::Down)) break;
                active = stayInField();
                break;
            case Move::Up:
                if (pos_ > 0 && enter(pos_ - 1, Move::Up)) break;
                active = stayInField();
                break;
            default: active = false; break;
        }
    }
    if (!result.escaped && pos_ < gets_.size())
        gets_[pos_].display(console_.screen(), ColourSlot::Unselected, options_.dateFormat);
    result.updated = updated_;
    result.lastKey = keyboard.lastKey();
    return result;
}

}  // namespace xb
