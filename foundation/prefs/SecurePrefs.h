#pragma once
// The tamper-evident layout of ints and flags on the preference store, shared by the
// saved profile and the older preference facade (their files must read the same).
//
// - int: the value under the scrambled key, and the scrambled decimal text of the
//   value under the plain key. A value whose two halves disagree (edited by hand, or
//   only half written) reads as the default; so does an absent one, since the text
//   of 0 never scrambles to the empty text.
// - flag: the int 1 or 0 under the scrambled key only; any stored int other than 1
//   reads as false.
//
// This keeps out casual edits, nothing more: the scrambler is public and keyless.
//
// The keys pass through buffers each thread keeps, so reading or writing a key the store
// already holds allocates nothing, however long the key.

#include <string_view>

namespace SecurePrefs {

void SetInt(std::string_view key, int value);
int GetInt(std::string_view key, int defaultValue);
void SetBool(std::string_view key, bool value);
bool GetBool(std::string_view key, bool defaultValue);

}  // namespace SecurePrefs
