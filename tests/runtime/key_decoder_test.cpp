/*
 * Tests the decoder that turns terminal input bytes into xbase key codes. decodeKeys converts a
 * complete byte string in one call, while a KeyDecoder accepts bytes in pieces through feed,
 * returns each finished key from next, reports a held escape or UTF-8 sequence through hasPartial,
 * and resolves what is held with flush once no more bytes arrive. The cases cover CSI and SS3
 * sequences, modifier parameters, Alt chords, control bytes, UTF-8 letters mapped to code page
 * 850, and malformed or overlong input, which must be dropped rather than become stray keys.
 */
#include "runtime/key_decoder.h"

#include <gtest/gtest.h>

#include <random>

#include "runtime/keyboard.h"

namespace xb {
namespace {

struct DecodeCase {
    const char* name;
    // A std::string rather than a C string, so that a case can hold a NUL byte.
    std::string bytes;
    std::vector<int> keys;
};

TEST(KeyDecoder, DecodesTerminalByteSequences) {
    // The modifier parameter picks the variant: 2 on an F-key gives shiftFn, 5 gives ctrlFn, 3
    // gives altFn, while 2 on an arrow and 6 on F2 give the plain key. ESC followed at once by a
    // printable byte or by a UTF-8 letter is an Alt chord and yields nothing, but two ESCs are two
    // Esc keys. Ctrl-A (0x01) comes out as K_HOME because both have code 1.
    const DecodeCase cases[] = {
        {"up csi", "\x1b[A", {K_UP}},
        {"arrows ss3", "\x1bOB\x1bOC\x1bOD", {K_DOWN, K_RIGHT, K_LEFT}},
        {"home ss3", "\x1bOH", {K_HOME}},
        {"home tilde", "\x1b[1~", {K_HOME}},
        {"home csi H and 7~", "\x1b[H\x1b[7~", {K_HOME, K_HOME}},
        {"end", "\x1b[F\x1bOF\x1b[4~\x1b[8~", {K_END, K_END, K_END, K_END}},
        {"ins del", "\x1b[2~\x1b[3~", {K_INS, K_DEL}},
        {"pages", "\x1b[5~\x1b[6~", {K_PGUP, K_PGDN}},
        {"f1-f4 ss3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {K_F1, K_F2, K_F3, K_F4}},
        {"f5-f10", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
         {K_F5, K_F6, K_F7, K_F8, K_F9, K_F10}},
        {"f1 tilde", "\x1b[11~", {K_F1}},
        {"linux console f1", "\x1b[[A\x1b[[E", {K_F1, K_F5}},
        {"ctrl arrows", "\x1b[1;5D\x1b[1;5C", {key::kCtrlLeft, key::kCtrlRight}},
        {"shift arrow is the arrow", "\x1b[1;2A", {K_UP}},
        {"modified f-keys", "\x1b[1;2P\x1b[15;5~\x1b[21;3~\x1b[1;6Q",
         {key::shiftFn(1), key::ctrlFn(5), key::altFn(10), K_F2}},
        {"shift tab", "\x1b[Z", {K_SH_TAB}},
        {"lone esc", "\x1b", {K_ESC}},
        // Alt + key arrives as ESC and the key at once: a chord, ignored,
        // never an Esc that would abandon the screen.
        {"alt letter is no key", "\x1bx", {}},
        {"alt letter then typing", "\x1bxab", {'a', 'b'}},
        {"alt enn", "\x1b\xc3\xb1z", {'z'}},
        {"alt enter", "\x1b\r", {}},
        {"two escs", "\x1b\x1b", {K_ESC, K_ESC}},
        {"enter cr and lf", "\r\n", {K_ENTER, K_ENTER}},
        {"backspace", "\x7f\x08", {K_BS, K_BS}},
        {"tab and ctrl letters", "\t\x19\x01", {K_TAB, K_CTRL_Y, K_HOME}},
        {"ascii", "12+-./", {'1', '2', '+', '-', '.', '/'}},
        {"spanish letters", "ñÑáéíóúü¿¡", {0xA4, 0xA5, 0xA0, 0x82, 0xA1, 0xA2, 0xA3, 0x81, 0xA8, 0xAD}},
        {"euro sign has no cp850 byte", "€", {key::kNoCharacter}},
        {"unknown sequence swallowed", "\x1b[99~a", {'a'}},
        {"nul is no key", std::string("\0z", 2), {'z'}},
        {"bad utf-8 byte skipped", "\xff" "b", {'b'}},
        {"cut sequence dropped", "\x1b[1", {}},
        // Parameters far too long for any key: no key, and no overflow.
        {"huge parameter", "\x1b[99999999999999999999~a", {'a'}},
        {"huge modifier is no modifier", "\x1b[1;99999999999999999999C", {K_RIGHT}},
    };
    // Each case decodes its whole byte string in one call, and its name labels any mismatch.
    for (const DecodeCase& c : cases) EXPECT_EQ(decodeKeys(c.bytes), c.keys) << c.name;
}

TEST(KeyDecoder, WaitsForTheRestOfASequence) {
    KeyDecoder d;
    d.feed("\x1b");
    // The decoder holds a lone ESC because more bytes may turn it into a sequence.
    EXPECT_EQ(d.next(), std::nullopt);  // could be Esc or the start of a sequence
    EXPECT_TRUE(d.hasPartial());
    d.feed("[");
    EXPECT_EQ(d.next(), std::nullopt);
    d.feed("B");
    EXPECT_EQ(d.next(), K_DOWN);
    EXPECT_FALSE(d.hasPartial());

    // A UTF-8 lead byte is held the same way until its continuation byte arrives.
    d.feed("\xc3");  // first byte of "ñ"
    EXPECT_EQ(d.next(), std::nullopt);
    d.feed("\xb1");
    EXPECT_EQ(d.next(), 0xA4);

    d.feed("\x1b");
    EXPECT_EQ(d.next(), std::nullopt);
    // flush turns the held ESC into an Esc key and leaves nothing behind.
    EXPECT_EQ(d.flush(), K_ESC);  // nothing followed within the delay
    EXPECT_FALSE(d.hasPartial());
}

TEST(KeyDecoder, AnyBytesInAnyPiecesDecodeSafely) {
    // Line noise, cut sequences and stray UTF-8 bytes: never a crash, never
    // more keys than bytes, never a byte left behind after the delay.
    std::mt19937 random(17);
    // The alphabet favours bytes that start, continue or end sequences, so cut and mixed sequences
    // come up often.
    const std::string alphabet = "\x1b[O~;0123456789ABCDHFPQRSZ\r\n\x7f\xc3\xb1\xe2\x95\x94\xff a";
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        const int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i) {
            // One byte in four is fully random, bringing in bytes the alphabet lacks.
            if (random() % 4 == 0)
                bytes += static_cast<char>(random() % 256);
            else
                bytes += alphabet[random() % alphabet.size()];
        }
        KeyDecoder d;
        size_t keys = 0;
        size_t at = 0;
        while (at < bytes.size()) {
            // Pieces of 1 to 5 bytes split sequences at arbitrary points between feeds.
            const size_t piece = 1 + random() % 5;
            d.feed(std::string_view(bytes).substr(at, piece));
            at += piece;
            while (d.next()) ++keys;
        }
        // Once input ends, flush resolves any held bytes and next drains whatever that leaves.
        if (d.flush()) ++keys;
        while (d.next()) ++keys;
        EXPECT_LE(keys, bytes.size());
        EXPECT_FALSE(d.hasPartial());
        EXPECT_LE(decodeKeys(bytes).size(), bytes.size());
    }
}

}  // namespace
}  // namespace xb
