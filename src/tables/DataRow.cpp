/*
 * Turns a row class's declared columns into a checked schema, then uses it to fill rows from text
 * or bytes and to write them as bytes. Finish runs once, after the columns and groups are
 * declared, and links numbered columns to their groups. The RowReader functions see a row only as
 * void* and reach its fields through the function pointers in ColumnInfo, so the row must be of
 * the class the schema was built for. Both parses read Id first, then the columns in declared
 * order, and rebuild the groups last.
 */
#include "tables/DataRow.h"

#include <stdexcept>

namespace Moru {

const ColumnInfo* RowSchema::FindColumn(std::string_view name) const {
    for (const auto& c : m_Columns)
        if (c.name == name) return &c;
    return nullptr;
}

// Works on the trailing digits of a name: "Skill12" splits into prefix "Skill" and key 12, while
// plain "Skill" joins no group. Keys are numbers, so "Skill01" gets key 1.
void RowSchema::Finish() {
    // Plain records have no numbered groups.
    for (size_t i = 0; m_IsTableRow && i < m_Columns.size(); ++i) {
        const std::string& name = m_Columns[i].name;
        size_t digits = name.size();
        while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9')
            --digits;
        if (digits == name.size()) continue;
        if (digits == 0) throw std::logic_error(m_ClassName + ": column name " + name + " has no group part");
        std::string prefix = name.substr(0, digits);
        GroupInfo* group = nullptr;
        for (auto& g : m_Groups)
            if (g.name == prefix) group = &g;
        if (!group)
            throw std::logic_error(m_ClassName + ": column " + name + " ends in digits but group " + prefix +
                                   " is not declared");
        if (group->type != m_Columns[i].type)
            throw std::logic_error(m_ClassName + ": column " + name + " differs in kind from its group " +
                                   prefix);
        group->members.emplace_back(std::stoi(name.substr(digits)), i);
    }
    for (const auto& g : m_Groups)
        if (g.members.empty())
            throw std::logic_error(m_ClassName + ": group " + g.name + " has no member column");

    m_Properties.clear();
    // The null setter makes Id read-only to code that walks the properties.
    if (m_IsTableRow) m_Properties.push_back({m_Id.name, m_Id.type, m_Id.get, nullptr});
    for (const auto& c : m_Columns)
        m_Properties.push_back({c.name, c.type, c.get, c.set});
}

namespace RowReader {
namespace {
// Groups hold copies of column values, so this has to follow the last column read.
void RebuildGroups(void* row, const RowSchema& schema) {
    for (const auto& g : schema.Groups())
        g.rebuild(row, g, schema.Columns());
}
} // namespace

void ParseText(void* row, const RowSchema& schema, std::string_view line) {
    std::vector<std::string_view> cells;
    cells.reserve(schema.CellsNeeded());
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        cells.push_back(
            Cell::TrimQuotes(line.substr(start, tab == std::string_view::npos ? tab : tab - start)));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    // With one column, "\t5\tnote\t10" splits into 4 cells, just the 3 + 1 needed; Id comes from
    // cell 1 and the column from cell 3. Surplus cells are ignored.
    if (cells.size() < schema.CellsNeeded())
        throw DataRowError("row has " + std::to_string(cells.size()) + " cells, " +
                           std::to_string(schema.CellsNeeded()) + " needed");
    auto read = [&](const ColumnInfo& column, size_t cell) {
        try {
            column.readText(row, cells[cell]);
        } catch (const DataRowError& e) {
            throw DataRowError("column " + column.name + " (cell " + std::to_string(cell) + "): " + e.what());
        }
    };
    read(schema.IdColumn(), 1);
    const auto& columns = schema.Columns();
    for (size_t i = 0; i < columns.size(); ++i)
        read(columns[i], 3 + i);
    RebuildGroups(row, schema);
}

void ParseBytes(void* row, const RowSchema& schema, const std::vector<uint8_t>& bytes, int startIndex,
                int length) {
    // Subtracting, instead of adding startIndex and length, avoids overflow: with 10 bytes, start
    // 8 and length 3, 3 > 2 throws.
    if (startIndex < 0 || length < 0 || size_t(startIndex) > bytes.size() ||
        size_t(length) > bytes.size() - size_t(startIndex))
        throw DataRowError("Unable to read beyond the end of the stream.");
    BinaryReader reader(bytes, size_t(startIndex), size_t(startIndex) + size_t(length));
    auto read = [&](const ColumnInfo& column) {
        try {
            column.readBytes(row, reader);
        } catch (const DataRowError& e) {
            throw DataRowError("column " + column.name + ": " + e.what());
        }
    };
    read(schema.IdColumn());
    for (const auto& c : schema.Columns())
        read(c);
    RebuildGroups(row, schema);
}

// Must keep the order ParseBytes reads in. Neither a row length nor the groups are written: the
// caller has to keep track of the span, and parsing rebuilds the groups from the columns.
void WriteBytes(const void* row, const RowSchema& schema, BinaryWriter& writer) {
    schema.IdColumn().writeBytes(row, writer);
    for (const auto& c : schema.Columns())
        c.writeBytes(row, writer);
}

} // namespace RowReader
} // namespace Moru
