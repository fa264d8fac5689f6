#pragma once
// xb::Read: the data-entry loop over a list of Gets (READ / READMODAL).
//
//   std::string name = ...;  xb::Amount amount;
//   xb::Read read(console, options);
//   read.add({5, 10, "MNOMBRE", name, "@!"});
//   read.add({6, 10, "MIMPORTE", amount, "99,999,999.99"}).valid(check);
//   xb::ReadResult r = read.run();        // r.updated, r.escaped
//
// Keys while a field has the cursor:
//   data keys          typed into the field (see EditBuffer); a digit
//                      past the integer part of a number, or a character
//                      the code page lacks, rings the bell
//   Left Right Home End  move in the field; Ins toggles insert mode
//   Del BS Ctrl-Y      delete at / before the cursor, clear to the end
//   Enter              next field; on the last field the read ends
//   Down Tab / Up ShiftTab   next / previous field (not past the ends,
//                      unless exitAtEdges is set)
//   PgDn PgUp Ctrl-W   the read ends
//   Esc                with escape on: the read is abandoned, every
//                      variable gets back the value it had when the read
//                      began; with escape off Esc is ignored
// Leaving a field assigns its variable, shows it formatted again and runs
// its VALID; a refused VALID (or a date that does not exist) keeps the
// cursor in the field. Entering a field runs its WHEN; a field whose WHEN
// refuses is passed over in the direction of travel. With confirm off,
// typing into the last position of a field leaves it as Enter would; with
// confirm on the field only moves on with a navigation key.
//
// A key bound on the Keyboard (SETKEY) is not edited: the field is assigned
// first, the handler runs with the field's name (READVAR), and if it
// changed the field's variable the field shows the new value and its
// edit buffer starts afresh. A handler may end the read (terminate()),
// stuff keys, bind keys, or run a read of its own. Bindings are never
// saved or restored by a read: they stay as the handlers leave them.
//
// The field with the cursor is drawn in the enhanced colour, the others in
// the unselected colour of the screen's colour set.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/date.h"
#include "runtime/edit_buffer.h"
#include "runtime/get.h"

namespace xb {

class Console;
class Read;

// The settings of reads that xBase keeps as SET options. Insert mode is
// toggled by Ins and stays as the operator leaves it.
struct ReadOptions {
    bool confirm = false;      // SET CONFIRM
    bool escape = true;        // SET ESCAPE
    bool insert = false;       // SET INSERT
    bool exitAtEdges = false;  // READEXIT: Up on the first / Down on the last field ends
    DateFormat dateFormat;     // SET DATE / CENTURY / EPOCH
    // Called after the bell when a field is left holding no valid value (a
    // date that does not exist), so the program can say why; may be empty.
    std::function<void(const Get&)> invalidValue;
};

// The reads running now, innermost last, for key handlers that act on "the
// current read" (end it, change its field). The program owns one and gives
// it to each Read it makes.
class ReadStack {
public:
    Read* current() const { return reads_.empty() ? nullptr : reads_.back(); }
    bool empty() const { return reads_.empty(); }

private:
    friend class Read;
    std::vector<Read*> reads_;
};

struct ReadResult {
    bool updated = false;  // UPDATED(): some variable got a different value
    bool escaped = false;  // ended by Esc (escape mode on)
    int lastKey = 0;       // the key that ended the read (0 when a handler did)
};

class Read {
public:
    Read(Console& console, ReadOptions& options, ReadStack* stack = nullptr);
    ~Read();
    Read(const Read&) = delete;
    Read& operator=(const Read&) = delete;

    // Adds a field and shows it (as @ ... GET does). The reference stays
    // valid for the life of the Read.
    Get& add(Get get);
    size_t size() const { return gets_.size(); }
    Get& get(size_t i) { return gets_.at(i); }
    // CLEAR GETS: forgets the fields (not while running).
    void clear();
    // Draws every field without reading (a display-only pass).
    void display();

    // Reads the fields, starting with the first. Returns at once (nothing
    // updated) when there are none or none can be entered.
    ReadResult run();

    // --- while running (for handlers, WHEN and VALID) -------------------
    bool running() const { return running_; }
    // Ends the read after the current handler / check returns; the field
    // being edited keeps what was assigned to it.
    void terminate() { terminated_ = true; }
    // The field with the cursor (nullptr when not running).
    Get* activeGet();
    // READVAR: its name ("" when not running).
    std::string readVar() const;
    // Index of the field with the cursor.
    size_t position() const { return pos_; }
    // Nothing has been typed into the field with the cursor since it was
    // entered (moving the cursor is not typing).
    bool activeUntouched() const { return running_ && buffer_ && buffer_->fresh(); }
    // Gives the active field a new value and shows it (as a handler that
    // assigns the variable does).
    void setActiveValue(const Value& value);
    bool updated() const { return updated_; }

private:
    enum class Move { Stay, Enter, Down, Up, End };
    bool enter(size_t index, Move direction);
    bool assignActive();
    bool leaveActive();
    void showActive();
    bool stayInField();
    void runHandler(int key);
    Move editKey(int key);
    void restoreStart();

    Console& console_;
    ReadOptions& options_;
    ReadStack* stack_;
    std::deque<Get> gets_;
    std::vector<Value> start_;
    std::optional<EditBuffer> buffer_;
    size_t pos_ = 0;
    bool running_ = false;
    bool terminated_ = false;
    bool updated_ = false;
};

}  // namespace xb
