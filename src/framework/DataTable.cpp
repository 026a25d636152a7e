/*
 * Fills data tables from text or length-prefixed bytes and keeps the registry and the service that
 * create and find them. Both ParseData forms first build every row in a local list and then pass
 * it to Commit, which alone adds them to the table, so a bad row leaves the table unchanged. Load
 * may have the rows of a text parsed ahead on a loader thread, but it commits them in the
 * completion callback. The service tells tables apart by row type and variant, and turns row class
 * names into types through DataRowTypes.
 */
#include "framework/DataTable.h"

#include <cxxabi.h>

#include <algorithm>
#include <mutex>
#include <unordered_set>

#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/AssetEvents.h"
#include "framework/Binary.h"
#include "framework/ResourceService.h"
#include "framework/TextLines.h"

namespace framework {

int32_t Read7BitEncodedInt32(const std::vector<uint8_t>& bytes, size_t& pos, size_t end) {
    uint32_t value = 0;
    // The limit is clamped to the buffer, so an end that is too large cannot cause a read past it.
    // On Ok, pos is left after the value.
    switch (binary::Read7BitEncoded(bytes.data(), std::min(end, bytes.size()), pos, value)) {
    case binary::Read7BitResult::Ok:
        return int32_t(value);
    case binary::Read7BitResult::Truncated:
        throw std::runtime_error("7 bit encoded int runs past the data.");
    case binary::Read7BitResult::TooLong:
        break;
    }
    throw std::runtime_error("7 bit encoded int is invalid.");
}

void Write7BitEncodedInt32(std::vector<uint8_t>& out, int32_t value) {
    // The cast keeps the bit pattern. 300 becomes 0xAC 0x02: the low seven bits with the top bit
    // set, then 300 >> 7 = 2. -1 becomes 0xFF four times and then 0x0F.
    binary::Write7BitEncoded(out, uint32_t(value));
}

std::vector<std::string> SplitDataRows(const std::string& text) {
    std::vector<std::string> rows;
    ForEachLine(text, [&](std::string_view line, int) {
        // Skipped lines are not counted, so row numbers in error messages count data rows and not
        // lines of the file.
        if (!line.empty() && line[0] != '#') rows.emplace_back(line);
        return true;
    });
    return rows;
}

namespace {
// A free function because ParseRows works without a table object. It returns false so that callers
// can report and leave in one statement; error may be null.
bool FailAs(const std::string& fullName, const std::string& cause, std::string* error) {
    if (error) *error = "Data table '" + fullName + "' was not read: " + cause;
    return false;
}
} // namespace

bool DataTableBase::Fail(const std::string& cause, std::string* error) const {
    return FailAs(FullName(), cause, error);
}

bool DataTableBase::Commit(std::vector<std::unique_ptr<DataRowBase>> rows, std::string* error) {
    // The format allows a table of headings only, but a content file cut short looks the
    // same: say so.
    if (rows.empty()) engine::Log::Warn("Data table '" + FullName() + "' has no rows.");
    // The index itself finds a repeat (of a row held or of one above); a table refused
    // leaves it as it was.
    m_ById.reserve(m_ById.size() + rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const int id = rows[i]->Id();
        // The index stores the raw row pointer. It stays valid when the unique_ptr moves into
        // m_Rows below, since the row itself does not move.
        if (!m_ById.try_emplace(id, rows[i].get()).second) {
            // Undoes only what this call inserted. With Ids 5, 7, 5 the third insert fails, 5 and
            // 7 are erased and row 3 is reported; had the table already held 7, the second would
            // fail and only 5 would be erased.
            for (size_t j = 0; j < i; ++j)
                m_ById.erase(rows[j]->Id());
            return Fail("row " + std::to_string(i + 1) + " repeats the Id " + std::to_string(id) + ".",
                        error);
        }
    }
    m_Rows.reserve(m_Rows.size() + rows.size());
    for (auto& row : rows)
        m_Rows.push_back(std::move(row));
    return true;
}

// Touches no table state: the row factory and the table name come in as arguments, which lets a
// loader thread run it while the table is in use.
template <class Make>
bool DataTableBase::ParseRows(const std::string& text, Make&& make, const std::string& fullName,
                              const UserData& userData, Rows& rows, std::string* error) {
    const auto lines = SplitDataRows(text);
    rows.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        auto row = make();
        try {
            if (!row->ParseDataRow(lines[i], userData))
                return FailAs(fullName, "row " + std::to_string(i + 1) + " was refused by its row class.",
                              error);
        } catch (const std::exception& e) {
            // Exceptions from a row class end here and become an error text that quotes the row,
            // so callers see only true or false.
            return FailAs(fullName, "row " + std::to_string(i + 1) + " ('" + lines[i] + "'): " + e.what(),
                          error);
        }
        rows.push_back(std::move(row));
    }
    return true;
}

bool DataTableBase::ParseData(const std::string& text, const UserData& userData, std::string* error) {
    Rows rows;
    if (!ParseRows(
            text, [this] { return NewRow(); }, FullName(), userData, rows, error))
        return false;
    // Reached only when every row has parsed. The rows are added to those already held, and
    // nothing is replaced.
    return Commit(std::move(rows), error);
}

bool DataTableBase::ParseData(const std::vector<uint8_t>& bytes, const UserData& userData,
                              std::string* error) {
    std::vector<std::unique_ptr<DataRowBase>> rows;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t number = rows.size() + 1;
        int32_t length = 0;
        try {
            length = Read7BitEncodedInt32(bytes, pos, bytes.size());
        } catch (const std::exception& e) {
            return Fail("row " + std::to_string(number) + ": " + e.what(), error);
        }
        // Comparing with the bytes left avoids adding the length to pos. For 0x03 followed by
        // three bytes, pos is 1 and 4 - 1 = 3 are left, so the row fits and the next one would
        // start at 4. A length of zero is accepted, and the row class then decides.
        if (length < 0 || size_t(length) > bytes.size() - pos)
            return Fail("row " + std::to_string(number) + " claims " + std::to_string(length) +
                            " bytes but " + std::to_string(bytes.size() - pos) + " are left.",
                        error);
        auto row = NewRow();
        try {
            if (!row->ParseDataRow(bytes, int(pos), length, userData))
                return Fail("row " + std::to_string(number) + " was refused by its row class.", error);
        } catch (const std::exception& e) {
            return Fail("row " + std::to_string(number) + ": " + e.what(), error);
        }
        rows.push_back(std::move(row));
        // The next row starts at the stored length, whatever this one consumed.
        pos += size_t(length);
    }
    return Commit(std::move(rows), error);
}

void DataTableBase::Load(const std::string& assetName, int priority, UserData userData) {
    auto* fw = Framework::Instance();
    if (!fw) {
        engine::Log::Error("Data table '" + FullName() + "' load without a running framework.");
        return;
    }
    // The size test must come first, as size() - 6 would wrap around for shorter names.
    // "Items.bytes" has 11 characters, so the comparison starts at 5; case matters.
    const bool bytes = assetName.size() >= 6 && assetName.compare(assetName.size() - 6, 6, ".bytes") == 0;
    const double requested = engine::Time::realSinceStart;
    // Tables live until the framework shuts down, which also drops pending loads, so
    // the completion may hold `this`.
    auto fail = [assetName](const std::string& message, const UserData& ud) {
        engine::Log::Error(message);
        auto* e = LoadDataTableFailureEventArgs::Acquire();
        e->assetName = assetName;
        e->errorMessage = message;
        e->userData = ud;
        // The framework is looked up again because this runs later than Load and the instance may
        // be gone by then.
        PublishQueued(Framework::Instance() ? Framework::Instance()->Get<DataTableService>() : nullptr, e);
    };
    LoadAssetCallbacks callbacks;
    // A text table's rows are parsed on a loader thread; the commit (the Id checks and the
    // table's rows) stays here.
    struct Early {
        std::mutex mutex; // a completion from the cache may come while the thread parses
        std::shared_ptr<Asset> asset;
        Rows rows;
        std::string error;
        bool ok = false;
    };
    // Shared by the prepare and success callbacks, so the parsed rows live as long as either of
    // them.
    auto early = std::make_shared<Early>();
    // Without a row maker, or for a byte table, nothing is prepared and the success callback
    // parses the asset itself.
    if (RowMaker make = Maker(); make && !bytes)
        callbacks.prepare = [early, make, fullName = FullName(),
                             userData](const std::shared_ptr<Asset>& asset) {
            auto* text = dynamic_cast<TextAsset*>(asset.get());
            if (!text) return;
            std::lock_guard lock(early->mutex);
            // Uses the userData copy captured above, which is why the original may be moved into
            // the request at the end of Load.
            early->ok = ParseRows(text->Text(), make, fullName, userData, early->rows, &early->error);
            // Set even when parsing failed, so that the completion reports the stored error and
            // does not parse the same text again.
            early->asset = asset;
        };
    callbacks.success = [this, fail, requested, early](const std::string& name,
                                                       const std::shared_ptr<Asset>& asset, float,
                                                       const UserData& ud) {
        std::string error;
        bool ok = false;
        // Waits for a parse still running on the loader thread before its result is looked at.
        std::unique_lock lock(early->mutex);
        // The early rows count only if they came from this very asset object; otherwise the asset
        // is parsed here according to its type.
        if (early->asset && early->asset == asset)
            ok = early->ok ? Commit(std::move(early->rows), &error) : (error = early->error, false);
        else if (auto* text = dynamic_cast<TextAsset*>(asset.get()))
            ok = ParseData(text->Text(), ud, &error);
        else if (auto* raw = dynamic_cast<BytesAsset*>(asset.get()))
            ok = ParseData(raw->Bytes(), ud, &error);
        else
            error = "Data table '" + FullName() + "' got an asset that is neither text nor bytes.";
        // The shared state is no longer needed, so the lock is not held while events are
        // published.
        lock.unlock();
        if (!ok) {
            fail(error, ud);
            return;
        }
        auto* e = LoadDataTableSuccessEventArgs::Acquire();
        e->assetName = name;
        // Measured from the call to Load, so it includes queueing, parsing and commit; the
        // service's own duration is ignored.
        e->duration = float(engine::Time::realSinceStart - requested);
        e->userData = ud;
        PublishQueued(Framework::Instance()->Get<DataTableService>(), e);
    };
    callbacks.failure = [this, fail](const std::string& name, LoadResourceStatus status,
                                     const std::string& message, const UserData& ud) {
        fail("Data table '" + FullName() + "' asset '" + name + "' failed (" + StatusText(status) +
                 "): " + message,
             ud);
    };
    fw->Add<ResourceService>().Load(assetName, bytes ? AssetType::Bytes : AssetType::Text, priority,
                                    std::move(callbacks), std::move(userData));
}

// ---- registry -------------------------------------------------------------------------

std::map<std::string, DataRowTypes::Entry>& DataRowTypes::Map() {
    // Built on first use, so the registry is ready even for code that runs during static
    // initialization, whatever the order of the source files.
    static std::map<std::string, Entry> map;
    return map;
}

std::string DataRowTypes::NameOf(std::type_index type) {
    // A registered name wins over the one derived from the type, so that it matches the name
    // CreateTable looks up.
    for (auto& [name, entry] : Map())
        if (entry.type == type) return name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // If demangling fails, the raw type name is used.
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates its result with malloc, so it has to be released with free; a null
    // pointer is fine here.
    std::free(demangled);
    // Drop namespaces: tables are named after the row class alone.
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

std::unique_ptr<DataTableBase> DataRowTypes::CreateTable(const std::string& rowTypeName,
                                                         const std::string& variant) {
    auto it = Map().find(rowTypeName);
    // An unknown name gives null here, whereas TypeOf throws for it, so callers of TypeOf check
    // Has first.
    return it == Map().end() ? nullptr : it->second.factory(variant);
}

std::type_index DataRowTypes::TypeOf(const std::string& rowTypeName) {
    auto it = Map().find(rowTypeName);
    if (it == Map().end()) throw std::invalid_argument("unknown data row type: " + rowTypeName);
    return it->second.type;
}

// ---- service ----------------------------------------------------------------------------

DataTableBase* DataTableService::Find(std::type_index type, const std::string& variant) const {
    for (auto& t : m_Tables)
        if (t->RowType() == type && t->Variant() == variant) return t.get();
    return nullptr;
}

void DataTableService::ThrowIfExists(std::type_index type, const std::string& variant) const {
    if (auto* t = Find(type, variant))
        throw std::logic_error("Data table '" + t->FullName() + "' already exists.");
}

DataTableBase* DataTableService::CreateTable(const std::string& rowTypeName, const std::string& variant) {
    // An unknown row class is logged and returns null, but a table that already exists throws
    // std::logic_error; callers have to expect both.
    if (!DataRowTypes::Has(rowTypeName)) {
        engine::Log::Error("No data row class named '" + rowTypeName + "'.");
        return nullptr;
    }
    // Checked before anything is built or stored, so a refused call leaves the service as it was.
    ThrowIfExists(DataRowTypes::TypeOf(rowTypeName), variant);
    m_Tables.push_back(DataRowTypes::CreateTable(rowTypeName, variant));
    return m_Tables.back().get();
}

bool DataTableService::HasTable(const std::string& rowTypeName, const std::string& variant) const {
    return GetDataTable(rowTypeName, variant) != nullptr;
}

DataTableBase* DataTableService::GetDataTable(const std::string& rowTypeName,
                                              const std::string& variant) const {
    // Keeps TypeOf from throwing, so a query for an unknown class simply finds nothing and
    // HasTable returns false.
    if (!DataRowTypes::Has(rowTypeName)) return nullptr;
    return Find(DataRowTypes::TypeOf(rowTypeName), variant);
}

std::vector<DataTableBase*> DataTableService::AllTables() const {
    // The list is a copy, but the service still owns the tables. Tables created later do not
    // appear in it.
    std::vector<DataTableBase*> out;
    for (auto& t : m_Tables)
        out.push_back(t.get());
    return out;
}

} // namespace framework
