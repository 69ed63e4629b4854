#pragma once

// The JSON form of every record, and the check of what was read. The templates are instantiated in this folder, for the
// documents that the game stores: the tables, LevelData, EventData and ShopItem (alone and as a list).

#include <optional>
#include <string>
#include <string_view>

namespace mv {

// Logs the member at fault and answers nothing when the text is not such a document.
template <class Document>
std::optional<Document> ReadRecord(std::string_view json);

// One line, with a "$type" on every object and list.
template <class Document>
std::string WriteRecord(const Document& document);

// What makes a document that reads unfit for use, as "document.m_staminaList is empty"; none when it is fit. Levels
// are held against the tables loaded.
template <class Document>
std::optional<std::string> FindFault(const Document& document);

}  // namespace mv
