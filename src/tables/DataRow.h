#pragma once
#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/DataTable.h"
#include "tables/DataRowCells.h"

namespace Moru {

using IntList = std::vector<int>;
using StringList = std::vector<std::string>;

// A named, typed value of a row or record; the copier of merged rows walks these.
struct PropertyInfo {
    std::string name;
    std::type_index type;
    const void* (*get)(const void* object);
    void (*set)(void* object, const void* value); // null for a read-only property
};

struct ColumnInfo {
    std::string name;
    std::type_index type;
    void (*readText)(void* row, std::string_view cell);
    void (*readBytes)(void* row, BinaryReader& reader);
    void (*writeBytes)(const void* row, BinaryWriter& writer);
    const void* (*get)(const void* row);
    void (*set)(void* row, const void* value);
};

// A numbered group: the columns whose names are the group's name followed by decimal
// digits, keyed by the value of the digits, in column order.
struct GroupInfo {
    std::string name;
    std::type_index type;
    std::vector<std::pair<int, size_t>> members; // key, column index
    void (*rebuild)(void* row, const GroupInfo& group, const std::vector<ColumnInfo>& columns);
};

// What one row class (or plain record) declares: its columns in file order and its
// groups. Built once from the class's declaration list.
class RowSchema {
public:
    RowSchema(std::string className, bool isTableRow)
        : m_ClassName(std::move(className)), m_IsTableRow(isTableRow) {}

    const std::string& ClassName() const { return m_ClassName; }
    bool IsTableRow() const { return m_IsTableRow; }
    const std::vector<ColumnInfo>& Columns() const { return m_Columns; }
    const std::vector<GroupInfo>& Groups() const { return m_Groups; }
    const std::vector<PropertyInfo>& Properties() const { return m_Properties; }
    const ColumnInfo& IdColumn() const { return m_Id; }
    const ColumnInfo* FindColumn(std::string_view name) const;
    // Text cells a data line needs: marker, Id, comment and one per column.
    size_t CellsNeeded() const { return 3 + m_Columns.size(); }

    template <class Row, auto Member> void SetId();
    template <class Row, class T, auto Member> void AddColumn(std::string name);
    template <class Row, class T, auto Member> void AddGroup(std::string name);
    // Assigns the group members by the naming rule and checks the declaration: every
    // column whose name ends in digits must fall in a declared group of its type.
    void Finish();

private:
    std::string m_ClassName;
    bool m_IsTableRow;
    ColumnInfo m_Id{"Id", typeid(int), nullptr, nullptr, nullptr, nullptr, nullptr};
    std::vector<ColumnInfo> m_Columns;
    std::vector<GroupInfo> m_Groups;
    std::vector<PropertyInfo> m_Properties;
};

namespace RowReader {
// Reads a text line (tab-separated, quotes trimmed) into the row, then its groups.
void ParseText(void* row, const RowSchema& schema, std::string_view line);
// Reads Id and the columns from bytes[startIndex, startIndex + length), then the groups.
void ParseBytes(void* row, const RowSchema& schema, const std::vector<uint8_t>& bytes, int startIndex,
                int length);
// The byte form of a row: Id, then every column in order.
void WriteBytes(const void* row, const RowSchema& schema, BinaryWriter& writer);
} // namespace RowReader

namespace RowGroups {
template <class T> const T& ById(const std::vector<std::pair<int, T>>& group, int id, const char* accessor) {
    for (const auto& [key, value] : group)
        if (key == id) return value;
    throw DataRowError(std::string(accessor) + " with invalid id '" + std::to_string(id) + "'.");
}
template <class T>
const T& ByIndex(const std::vector<std::pair<int, T>>& group, int index, const char* accessor) {
    if (index < 0 || index >= static_cast<int>(group.size()))
        throw DataRowError(std::string(accessor) + " with invalid index '" + std::to_string(index) + "'.");
    return group[size_t(index)].second;
}
} // namespace RowGroups

namespace detail {
template <class Row, class T, auto Member> struct FieldOps {
    static void ReadText(void* row, std::string_view cell) {
        static_cast<Row*>(row)->*Member = CellCodec<T>::FromText(cell);
    }
    static void ReadBytes(void* row, BinaryReader& r) {
        static_cast<Row*>(row)->*Member = CellCodec<T>::FromBytes(r);
    }
    static void WriteBytes(const void* row, BinaryWriter& w) {
        CellCodec<T>::ToBytes(w, static_cast<const Row*>(row)->*Member);
    }
    static const void* Get(const void* row) { return &(static_cast<const Row*>(row)->*Member); }
    static void Set(void* row, const void* value) {
        static_cast<Row*>(row)->*Member = *static_cast<const T*>(value);
    }
};

template <class Row, class T, auto Member>
void RebuildGroup(void* row, const GroupInfo& group, const std::vector<ColumnInfo>& columns) {
    auto& pairs = static_cast<Row*>(row)->*Member;
    pairs.clear();
    pairs.reserve(group.members.size());
    for (const auto& [key, column] : group.members)
        pairs.emplace_back(key, *static_cast<const T*>(columns[column].get(row)));
}
} // namespace detail

template <class Row, auto Member> void RowSchema::SetId() {
    using Ops = detail::FieldOps<Row, int, Member>;
    m_Id = {"Id", typeid(int), &Ops::ReadText, &Ops::ReadBytes, &Ops::WriteBytes, &Ops::Get, &Ops::Set};
}

template <class Row, class T, auto Member> void RowSchema::AddColumn(std::string name) {
    using Ops = detail::FieldOps<Row, T, Member>;
    m_Columns.push_back({std::move(name), typeid(T), &Ops::ReadText, &Ops::ReadBytes, &Ops::WriteBytes,
                         &Ops::Get, &Ops::Set});
}

template <class Row, class T, auto Member> void RowSchema::AddGroup(std::string name) {
    m_Groups.push_back({std::move(name), typeid(T), {}, &detail::RebuildGroup<Row, T, Member>});
}

} // namespace Moru

// ---- declaration macros ---------------------------------------------------------------
// A row class is declared once as a list macro LIST(C, G): C(type, Name) for every column
// in file order, G(type, Name) for every numbered group. Enumeration types are written
// qualified (Moru::RoomType): a column often bears its enumeration's name.

#define MORU_COLUMN_FIELD_(T, Name) T m_##Name{};
#define MORU_COLUMN_ACCESSOR_(T, Name)                                                                       \
    const T& Name() const {                                                                                  \
        return m_##Name;                                                                                     \
    }                                                                                                        \
    void Set##Name(const T& value) {                                                                         \
        m_##Name = value;                                                                                    \
    }
#define MORU_GROUP_FIELD_(T, Name) std::vector<std::pair<int, T>> m_##Name##Group;
#define MORU_GROUP_ACCESSOR_(T, Name)                                                                        \
    int Name##Count() const {                                                                                \
        return static_cast<int>(m_##Name##Group.size());                                                     \
    }                                                                                                        \
    const T& Get##Name(int id) const {                                                                       \
        return ::Moru::RowGroups::ById(m_##Name##Group, id, "Get" #Name);                                    \
    }                                                                                                        \
    const T& Get##Name##At(int index) const {                                                                \
        return ::Moru::RowGroups::ByIndex(m_##Name##Group, index, "Get" #Name "At");                         \
    }
#define MORU_NO_GROUP_(T, Name)
#define MORU_COLUMN_SCHEMA_(T, Name) schema.AddColumn<Self, T, &Self::m_##Name>(#Name);
#define MORU_GROUP_SCHEMA_(T, Name) schema.AddGroup<Self, T, &Self::m_##Name##Group>(#Name);

// Declares a table row class (in the header): a row of the framework's data-table service,
// filled by exactly one parse of either form. The user data is the loader's and is
// ignored by every row.
#define MORU_DATA_ROW(ClassName, LIST)                                                                       \
    class ClassName final : public ::framework::DataRowBase {                                                \
    public:                                                                                                  \
        int Id() const override { return m_Id; }                                                             \
        LIST(MORU_COLUMN_ACCESSOR_, MORU_GROUP_ACCESSOR_)                                                    \
        bool ParseDataRow(const std::string& dataRowString, const ::framework::UserData& userData) override; \
        bool ParseDataRow(const std::vector<uint8_t>& dataRowBytes, int startIndex, int length,              \
                          const ::framework::UserData& userData) override;                                   \
        static const ::Moru::RowSchema& Schema();                                                            \
                                                                                                             \
    private:                                                                                                 \
        int m_Id = 0;                                                                                        \
        LIST(MORU_COLUMN_FIELD_, MORU_GROUP_FIELD_)                                                          \
    };

// Defines the schema and both parses of a row class (in one source file).
#define MORU_DATA_ROW_IMPL(ClassName, LIST)                                                                  \
    const ::Moru::RowSchema& ClassName::Schema() {                                                           \
        static const ::Moru::RowSchema built = [] {                                                          \
            using Self = ClassName;                                                                          \
            ::Moru::RowSchema schema(#ClassName, true);                                                      \
            schema.SetId<Self, &Self::m_Id>();                                                               \
            LIST(MORU_COLUMN_SCHEMA_, MORU_GROUP_SCHEMA_)                                                    \
            schema.Finish();                                                                                 \
            return schema;                                                                                   \
        }();                                                                                                 \
        return built;                                                                                        \
    }                                                                                                        \
    bool ClassName::ParseDataRow(const std::string& dataRowString, const ::framework::UserData&) {           \
        ::Moru::RowReader::ParseText(this, Schema(), dataRowString);                                         \
        return true;                                                                                         \
    }                                                                                                        \
    bool ClassName::ParseDataRow(const std::vector<uint8_t>& dataRowBytes, int startIndex, int length,       \
                                 const ::framework::UserData&) {                                             \
        ::Moru::RowReader::ParseBytes(this, Schema(), dataRowBytes, startIndex, length);                     \
        return true;                                                                                         \
    }

// Declares a plain record (no table, no parse) whose properties are reachable by name.
#define MORU_RECORD(ClassName, LIST)                                                                         \
    class ClassName {                                                                                        \
    public:                                                                                                  \
        LIST(MORU_COLUMN_ACCESSOR_, MORU_NO_GROUP_)                                                          \
        static const ::Moru::RowSchema& Schema();                                                            \
                                                                                                             \
    private:                                                                                                 \
        LIST(MORU_COLUMN_FIELD_, MORU_NO_GROUP_)                                                             \
    };

#define MORU_RECORD_IMPL(ClassName, LIST)                                                                    \
    const ::Moru::RowSchema& ClassName::Schema() {                                                           \
        static const ::Moru::RowSchema built = [] {                                                          \
            using Self = ClassName;                                                                          \
            ::Moru::RowSchema schema(#ClassName, false);                                                     \
            LIST(MORU_COLUMN_SCHEMA_, MORU_NO_GROUP_)                                                        \
            schema.Finish();                                                                                 \
            return schema;                                                                                   \
        }();                                                                                                 \
        return built;                                                                                        \
    }
