#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/Asset.h"
#include "framework/Framework.h"

namespace framework {

// Base of every table row class. A row reads itself from one line of the text form or
// from its slice of the byte form; a malformed row throws (with the cause as message).
class DataRowBase {
public:
    virtual ~DataRowBase() = default;
    virtual int Id() const = 0;
    virtual bool ParseDataRow(const std::string& dataRowString, const UserData& userData) = 0;
    virtual bool ParseDataRow(const std::vector<uint8_t>& dataRowBytes, int startIndex, int length,
                              const UserData& userData) = 0;
};

template <class T>
concept DataRow = std::derived_from<T, DataRowBase> && std::default_initializable<T>;

// The byte form's lengths and integers, in the 7-bit codec of framework/Binary.h. Throws
// on a value longer than five bytes or running past `end`.
int32_t Read7BitEncodedInt32(const std::vector<uint8_t>& bytes, size_t& pos, size_t end);
void Write7BitEncodedInt32(std::vector<uint8_t>& out, int32_t value);

// Splits a table text into its row lines: CRLF, LF and CR end a line, empty lines are
// dropped and lines starting with '#' (headings, comments) are skipped.
std::vector<std::string> SplitDataRows(const std::string& text);

class DataTableBase {
public:
    DataTableBase(std::string rowTypeName, std::string variant, std::type_index rowType)
        : m_RowTypeName(std::move(rowTypeName)), m_Variant(std::move(variant)), m_RowType(rowType) {}
    virtual ~DataTableBase() = default;
    DataTableBase(const DataTableBase&) = delete;
    DataTableBase& operator=(const DataTableBase&) = delete;

    // "DRRoomHall", or "DRRoomHall.variant" for a variant table.
    std::string FullName() const {
        return m_Variant.empty() ? m_RowTypeName : m_RowTypeName + "." + m_Variant;
    }
    const std::string& RowTypeName() const { return m_RowTypeName; }
    const std::string& Variant() const { return m_Variant; }
    std::type_index RowType() const { return m_RowType; }
    int Count() const { return int(m_Rows.size()); }
    bool HasDataRow(int id) const { return m_ById.count(id) != 0; }

    // Reads the asset on a later frame: the byte form exactly when the name ends in
    // ".bytes", the text form otherwise. Fires the loaded or failed event.
    void Load(const std::string& assetName, int priority = 0, UserData userData = {});

    // Reads a whole table text or byte form now. All rows or none: on a bad row or a
    // duplicate Id the table keeps the rows it had and the message names the table and
    // the cause.
    bool ParseData(const std::string& text, const UserData& userData, std::string* error = nullptr);
    bool ParseData(const std::vector<uint8_t>& bytes, const UserData& userData, std::string* error = nullptr);

protected:
    virtual std::unique_ptr<DataRowBase> NewRow() const = 0;
    // A maker of rows that needs no table, so a loader thread can parse rows ahead of
    // the commit; none keeps the parse on the main thread.
    using RowMaker = std::unique_ptr<DataRowBase> (*)();
    virtual RowMaker Maker() const { return nullptr; }
    DataRowBase* RowAt(size_t i) const { return m_Rows[i].get(); }
    DataRowBase* FindRow(int id) const {
        auto it = m_ById.find(id);
        return it == m_ById.end() ? nullptr : it->second;
    }

private:
    using Rows = std::vector<std::unique_ptr<DataRowBase>>;
    // The rows of a table text, or false with the cause; touches no table.
    template <class Make>
    static bool ParseRows(const std::string& text, Make&& make, const std::string& fullName,
                          const UserData& userData, Rows& rows, std::string* error);
    bool Commit(std::vector<std::unique_ptr<DataRowBase>> rows, std::string* error);
    bool Fail(const std::string& cause, std::string* error) const;

    std::string m_RowTypeName;
    std::string m_Variant;
    std::type_index m_RowType;
    std::vector<std::unique_ptr<DataRowBase>> m_Rows; // file order
    std::unordered_map<int, DataRowBase*> m_ById;
};

template <DataRow TRow> class DataTable : public DataTableBase {
public:
    DataTable(std::string rowTypeName, std::string variant)
        : DataTableBase(std::move(rowTypeName), std::move(variant), std::type_index(typeid(TRow))) {}
    const TRow* GetDataRow(int id) const { return static_cast<const TRow*>(FindRow(id)); }
    // A new array in file order on every call.
    std::vector<const TRow*> AllRows() const {
        std::vector<const TRow*> out;
        out.reserve(size_t(Count()));
        for (size_t i = 0; i < size_t(Count()); ++i)
            out.push_back(static_cast<const TRow*>(RowAt(i)));
        return out;
    }

protected:
    std::unique_ptr<DataRowBase> NewRow() const override { return std::make_unique<TRow>(); }
    RowMaker Maker() const override {
        return [] { return std::unique_ptr<DataRowBase>(std::make_unique<TRow>()); };
    }
};

// Row classes by name ("DR" + table name), so a table can be created from its name.
// Filled by explicit registration at start-up.
class DataRowTypes {
public:
    using TableFactory = std::function<std::unique_ptr<DataTableBase>(const std::string& variant)>;
    template <DataRow TRow> static void Register(const std::string& rowTypeName) {
        Entry e{std::type_index(typeid(TRow)), [rowTypeName](const std::string& variant) {
                    return std::unique_ptr<DataTableBase>(new DataTable<TRow>(rowTypeName, variant));
                }};
        Map().insert_or_assign(rowTypeName, std::move(e));
    }
    static bool Has(const std::string& rowTypeName) { return Map().count(rowTypeName) != 0; }
    // The registered name of a row type, or its C++ name when it was never registered.
    static std::string NameOf(std::type_index type);
    static std::unique_ptr<DataTableBase> CreateTable(const std::string& rowTypeName,
                                                      const std::string& variant);
    static std::type_index TypeOf(const std::string& rowTypeName);
    static void Clear() { Map().clear(); }

private:
    struct Entry {
        std::type_index type;
        TableFactory factory;
    };
    static std::map<std::string, Entry>& Map();
};

// The table store: one table per row class and variant, for the whole run.
class DataTableService : public Service {
public:
    UpdateSlot Slot() const override { return UpdateSlot::Loads; }
    void Shutdown() override { m_Tables.clear(); }

    // Registered at once and empty until a load succeeds. Creating a table that exists
    // is a caller error (std::logic_error naming it).
    template <DataRow TRow> DataTable<TRow>* CreateTable(const std::string& variant = "") {
        const std::type_index type(typeid(TRow));
        ThrowIfExists(type, variant);
        auto table = std::make_unique<DataTable<TRow>>(DataRowTypes::NameOf(type), variant);
        auto* raw = table.get();
        m_Tables.push_back(std::move(table));
        return raw;
    }
    // By row class name, through DataRowTypes; null (and an error line) when the name
    // has no row class.
    DataTableBase* CreateTable(const std::string& rowTypeName, const std::string& variant = "");

    template <DataRow TRow> bool HasTable(const std::string& variant = "") const {
        return Find(std::type_index(typeid(TRow)), variant) != nullptr;
    }
    template <DataRow TRow> DataTable<TRow>* GetDataTable(const std::string& variant = "") const {
        return static_cast<DataTable<TRow>*>(Find(std::type_index(typeid(TRow)), variant));
    }
    bool HasTable(const std::string& rowTypeName, const std::string& variant = "") const;
    DataTableBase* GetDataTable(const std::string& rowTypeName, const std::string& variant = "") const;
    int Count() const { return int(m_Tables.size()); }
    std::vector<DataTableBase*> AllTables() const;

private:
    DataTableBase* Find(std::type_index type, const std::string& variant) const;
    void ThrowIfExists(std::type_index type, const std::string& variant) const;
    std::vector<std::unique_ptr<DataTableBase>> m_Tables;
};

} // namespace framework
