/*
 * NtxKeyBuffer packs fixed-size keys end to end in one string, with record numbers in a parallel
 * vector, so key i starts at i * keySize. NtxIndex owns one NtxTree and forwards navigation,
 * updates and checks to it, throwing logic_error through tree() once closed. create() checks the
 * key description, writes a fresh file from the sorted keys, closes it and reopens it through
 * open(), so a new index passes the same header checks as an existing one.
 */
#include "runtime/ntx.h"

#include <stdexcept>

#include "runtime/ntx_build.h"
#include "runtime/ntx_tree.h"

namespace xb {

// ---- NtxKeyBuffer -------------------------------------------------------------

void NtxKeyBuffer::reserve(size_t n) {
    bytes_.reserve(n * static_cast<size_t>(keySize_));
    recnos_.reserve(n);
}

void NtxKeyBuffer::add(std::string_view key, uint32_t recno) {
    // Keys are found by position, so each must be exactly keySize bytes: a 7-byte key for key size
    // 8 throws instead of shifting every later key.
    if (key.size() != static_cast<size_t>(keySize_))
        throw std::invalid_argument("index key of " + std::to_string(key.size()) + " bytes for key size " +
                                    std::to_string(keySize_));
    bytes_.append(key);
    recnos_.push_back(recno);
}

char* NtxKeyBuffer::add(uint32_t recno) {
    // The key is left blank; the caller fills it through the returned pointer, which stays valid
    // only until the next add, since append may reallocate.
    bytes_.append(static_cast<size_t>(keySize_), ' ');
    recnos_.push_back(recno);
    return bytes_.data() + bytes_.size() - static_cast<size_t>(keySize_);
}

void NtxKeyBuffer::removeRecord(uint32_t recno) {
    const size_t ks = static_cast<size_t>(keySize_);
    // Walking backward lets erasing entry i leave the unvisited entries below it in place; every
    // entry of that record goes, not only the first.
    for (size_t i = recnos_.size(); i-- > 0;) {
        if (recnos_[i] != recno) continue;
        recnos_.erase(recnos_.begin() + static_cast<std::ptrdiff_t>(i));
        // Erasing the key bytes at the same index keeps bytes_ and recnos_ aligned.
        bytes_.erase(i * ks, ks);
    }
}

// ---- NtxIndex -----------------------------------------------------------------

NtxIndex::NtxIndex() = default;
NtxIndex::~NtxIndex() = default;
NtxIndex::NtxIndex(NtxIndex&&) noexcept = default;
NtxIndex& NtxIndex::operator=(NtxIndex&&) noexcept = default;
NtxIndex::NtxIndex(std::unique_ptr<NtxTree> tree) : tree_(std::move(tree)) {}

NtxIndex NtxIndex::create(const std::string& path, const NtxKeyInfo& info, const std::vector<NtxEntry>& entries,
                          Share share) {
    NtxKeyBuffer keys(info.keySize);
    keys.reserve(entries.size());
    for (const NtxEntry& e : entries) keys.add(e.key, e.recno);
    return create(path, info, keys, share);
}

NtxIndex NtxIndex::create(const std::string& path, const NtxKeyInfo& info, const NtxKeyBuffer& keys, Share share) {
    // The key size must lie in 1..kNtxMaxKeySize and match the buffer's, or keys would be written
    // at the wrong stride.
    if (info.keySize < 1 || info.keySize > kNtxMaxKeySize)
        throw std::invalid_argument(path + ": index key size " + std::to_string(info.keySize) + " out of range 1..256");
    if (keys.keySize() != info.keySize)
        throw std::invalid_argument(path + ": keys of " + std::to_string(keys.keySize()) + " bytes for key size " +
                                    std::to_string(info.keySize));
    // An empty expression, or one of kNtxExprSize characters or more, is refused.
    if (info.expression.empty() || info.expression.size() >= static_cast<size_t>(kNtxExprSize))
        throw std::invalid_argument(path + ": index expression empty or longer than 255 characters");
    // Decimals must lie between 0 and the key size.
    if (info.decimals < 0 || info.decimals > info.keySize)
        throw std::invalid_argument(path + ": index key decimals out of range");
    {
        // The inner scope closes the written file before open() reopens it with the requested
        // share mode.
        OsFile file = OsFile::create(path);
        ntxWriteFresh(file, NtxHeader::forKey(info.expression, info.keySize, info.decimals), keys,
                      ntxSortKeys(keys));
    }
    return open(path, share);
}

NtxIndex NtxIndex::open(const std::string& path, Share share, bool readOnly) {
    OsFile file = OsFile::open(path, share, readOnly);
    std::string block(kNtxBlockSize, '\0');
    // A file shorter than one block leaves `block` holding only the bytes read, so the header
    // decoder sees the true length.
    block.resize(file.readAt(0, block.data(), block.size()));
    NtxHeader header = NtxHeader::decode(block, path);
    // Orders this runtime does not keep: refused rather than answered wrongly.
    if (header.descending)
        throw FileError(path + ": descending indexes are not supported");
    // A writable open of such an index is refused, but it can still be opened read-only.
    if (!readOnly && (header.unique || !header.forExpression.empty()))
        throw FileError(path + ": an index with the UNIQUE flag or a FOR condition can only be opened read-only");
    return NtxIndex(std::make_unique<NtxTree>(std::move(file), std::move(header), readOnly));
}

bool NtxIndex::isOpen() const { return tree_ != nullptr; }

void NtxIndex::close() {
    // Taking the tree out first leaves isOpen() false even if closing the pager throws.
    std::unique_ptr<NtxTree> tree = std::move(tree_);
    if (tree) tree->pager().close();
}

NtxTree& NtxIndex::tree() const {
    if (!tree_) throw std::logic_error("index not open");
    return *tree_;
}

const std::string& NtxIndex::path() const { return tree().pager().path(); }
Share NtxIndex::share() const { return tree().pager().share(); }
const NtxHeader& NtxIndex::header() const { return tree().pager().header(); }

bool NtxIndex::seek(std::string_view key) { return tree().seek(key); }
bool NtxIndex::seekEntry(std::string_view key, uint32_t recno) { return tree().seekEntry(key, recno); }
bool NtxIndex::goTop() { return tree().goTop(); }
bool NtxIndex::goBottom() { return tree().goBottom(); }
bool NtxIndex::next() { return tree().next(); }
bool NtxIndex::prev() { return tree().prev(); }
bool NtxIndex::eof() const { return !tree().onKey(); }
const std::string& NtxIndex::key() const { return tree().key(); }
uint32_t NtxIndex::recno() const { return tree().recno(); }

void NtxIndex::insert(std::string_view key, uint32_t recno) { tree().insert(key, recno); }
bool NtxIndex::remove(std::string_view key, uint32_t recno) { return tree().remove(key, recno); }
bool NtxIndex::replace(std::string_view oldKey, std::string_view newKey, uint32_t recno) {
    return tree().replace(oldKey, newKey, recno);
}
void NtxIndex::flush() { tree().pager().flush(); }

void NtxIndex::beginUpdate(uint32_t recno) { tree().beginUpdate(recno); }
void NtxIndex::commitUpdate() { tree().commitUpdate(); }
void NtxIndex::abortUpdate() {
    // Unlike the other calls, this one does nothing on a closed index, so cleanup after a failure
    // can call it without a check.
    if (tree_) tree_->abortUpdate();
}
void NtxIndex::setRebuildSource(std::function<void(NtxKeyBuffer&)> source) {
    tree().pager().setRebuildSource(std::move(source));
}
void NtxIndex::reconcile(uint32_t records, const std::function<bool(uint32_t, std::string&)>& keyOf) {
    const NtxHeader& h = header();
    // When the header says the index was counted, matches the record count and is not busy, the
    // tree is not touched.
    if (h.counted && h.keyCount == records && !h.busy) return;
    tree().reconcile(records, keyOf);
}

uint64_t NtxIndex::keyCount() {
    uint64_t n = 0;
    // The count comes from walking every key, not from the header, so its cost grows with the
    // index.
    tree().walk([&](std::string_view, uint32_t) { ++n; });
    return n;
}

std::vector<NtxEntry> NtxIndex::entries() {
    std::vector<NtxEntry> all;
    tree().walk([&](std::string_view k, uint32_t r) { all.push_back({std::string(k), r}); });
    return all;
}

void NtxIndex::verify() { tree().verify(); }


}  // namespace xb
