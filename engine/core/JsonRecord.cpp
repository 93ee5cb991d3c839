/*
 * Turns records into JSON text and back by walking their fields with a JsonWriter or a JsonReader.
 */
#include "engine/core/JsonRecord.h"

#include "engine/core/JsonFields.h"
#include "engine/core/JsonInput.h"

namespace engine {

std::string RecordToJson(RecordAccess& record) {
    JsonWriter writer;
    record.Visit(writer);
    return writer.Result().dump();
}

bool RecordFromJson(std::string_view text, RecordAccess& record) {
    nlohmann::json value;
    std::string error;
    if (!ParseJson(text, value, error) || !value.is_object()) return false;
    JsonReader reader(value, {"saved value", "", ""}, nullptr);
    reader.SetQuiet(true);
    // One bad field is enough for false, though the fields that did read stay filled.
    reader.ReadRecord(record);
    return reader.Problems() == 0;
}

}  // namespace engine
