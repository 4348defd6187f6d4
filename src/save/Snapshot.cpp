#include "save/Snapshot.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/io/Json.h"

namespace fl {
namespace {

using OrderedJson = nlohmann::ordered_json;

OrderedJson VectorJson(Vector3 v) {
    return OrderedJson{{"x", JsonFloat(v.x)}, {"y", JsonFloat(v.y)}, {"z", JsonFloat(v.z)}};
}

OrderedJson CameraJson(const CameraData& camera) {
    return OrderedJson{{"Position", VectorJson(camera.Position)}, {"Rotation", VectorJson(camera.Rotation)}};
}

OrderedJson GameJson(const GameData& game) {
    OrderedJson params = OrderedJson::array();
    for (const auto& param : game.Params) {
        params.push_back(OrderedJson{{"Type", static_cast<int>(param.Type)}, {"Value", JsonFloat(param.Value)}});
    }
    return OrderedJson{{"Level", game.Level}, {"Params", std::move(params)}};
}

OrderedJson PointsJson(const PointsData& points) {
    OrderedJson list = OrderedJson::array();
    for (const auto& point : points.Points) {
        list.push_back(OrderedJson{{"Region", point.Region},
                                   {"Id", point.Id},
                                   {"Level", point.Level},
                                   {"Type", static_cast<int>(point.Type)},
                                   {"RemainingMoney", point.RemainingMoney},
                                   {"IsBought", point.IsBought}});
    }
    return OrderedJson{{"Region", points.Region}, {"Points", std::move(list)}};
}

OrderedJson FlagsJson(const FlagData& flags) {
    OrderedJson list = OrderedJson::array();
    for (GameFlag flag : flags.Flags) list.push_back(static_cast<int>(flag));
    return OrderedJson{{"Flags", std::move(list)}};
}

std::string Compact(const OrderedJson& json) { return json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace); }

// Reading: every accessor checks its kind and reports the first problem by its path.
class Reader {
public:
    explicit Reader(std::string& error) : _error(error) {}
    bool Failed() const { return !_error.empty(); }

    const nlohmann::json* Member(const nlohmann::json& object, const char* name, const std::string& where) {
        if (Failed()) return nullptr;
        if (!object.is_object()) return Fail(where + ": expected an object");
        auto found = object.find(name);
        if (found == object.end()) return Fail(where + "." + name + ": missing");
        return &*found;
    }
    float Number(const nlohmann::json& object, const char* name, const std::string& where) {
        const nlohmann::json* value = Member(object, name, where);
        if (!value) return 0.f;
        if (!value->is_number()) return Fail(where + "." + name + ": expected a number"), 0.f;
        return value->get<float>();
    }
    int Integer(const nlohmann::json& object, const char* name, const std::string& where) {
        const nlohmann::json* value = Member(object, name, where);
        if (!value) return 0;
        if (!value->is_number_integer() || value->get<int64_t>() < INT32_MIN || value->get<int64_t>() > INT32_MAX)
            return Fail(where + "." + name + ": expected a whole number"), 0;
        return value->get<int>();
    }
    bool Boolean(const nlohmann::json& object, const char* name, const std::string& where) {
        const nlohmann::json* value = Member(object, name, where);
        if (!value) return false;
        if (!value->is_boolean()) return Fail(where + "." + name + ": expected true or false"), false;
        return value->get<bool>();
    }
    const nlohmann::json* Array(const nlohmann::json& object, const char* name, const std::string& where) {
        const nlohmann::json* value = Member(object, name, where);
        if (value && !value->is_array()) return Fail(where + "." + name + ": expected an array");
        return value;
    }
    // A section stored as JSON text inside a text member.
    std::optional<nlohmann::json> Section(const nlohmann::json& document, const char* name) {
        const nlohmann::json* text = Member(document, name, "snapshot");
        if (!text) return std::nullopt;
        if (!text->is_string()) return Fail(std::string("snapshot.") + name + ": expected a JSON text"), std::nullopt;
        auto parsed = nlohmann::json::parse(text->get<std::string>(), nullptr, false);
        if (parsed.is_discarded()) return Fail(std::string("snapshot.") + name + ": not valid JSON"), std::nullopt;
        return parsed;
    }
    Vector3 Vector(const nlohmann::json& object, const char* name, const std::string& where) {
        const nlohmann::json* value = Member(object, name, where);
        if (!value) return {};
        const std::string at = where + "." + name;
        return {Number(*value, "x", at), Number(*value, "y", at), Number(*value, "z", at)};
    }

private:
    std::nullptr_t Fail(const std::string& message) {
        if (_error.empty()) _error = message;
        return nullptr;
    }
    std::string& _error;
};

CameraData ReadCamera(Reader& reader, const nlohmann::json& json, const std::string& where) {
    return {reader.Vector(json, "Position", where), reader.Vector(json, "Rotation", where)};
}

}  // namespace

std::string Snapshot::ToJson() {
    _gameDataStr = Compact(GameJson(GameData));
    _pointsDataStr = Compact(PointsJson(PointsData));
    _flagsDataStr = Compact(FlagsJson(FlagData));
    _cameraDataStr = Compact(CameraJson(CameraData));
    const OrderedJson document{{"CameraData", CameraJson(CameraData)},
                               {"_gameDataStr", _gameDataStr},
                               {"_pointsDataStr", _pointsDataStr},
                               {"_flagsDataStr", _flagsDataStr},
                               {"_cameraDataStr", _cameraDataStr}};
    return Compact(document);
}

std::optional<Snapshot> Snapshot::FromJson(std::string_view text, std::string& error) {
    error.clear();
    const auto document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "the stored snapshot is not valid JSON";
        return std::nullopt;
    }
    Reader reader(error);
    Snapshot snapshot;
    if (const nlohmann::json* camera = reader.Member(document, "CameraData", "snapshot")) {
        snapshot.CameraData = ReadCamera(reader, *camera, "snapshot.CameraData");
    }
    if (auto game = reader.Section(document, "_gameDataStr")) {
        snapshot.GameData.Level = reader.Integer(*game, "Level", "GameData");
        if (const nlohmann::json* params = reader.Array(*game, "Params", "GameData")) {
            for (size_t i = 0; i < params->size() && !reader.Failed(); ++i) {
                const std::string at = "GameData.Params[" + std::to_string(i) + "]";
                const auto& item = (*params)[i];
                snapshot.GameData.Params.push_back(
                    {static_cast<GameParamType>(reader.Integer(item, "Type", at)), reader.Number(item, "Value", at)});
            }
        }
    }
    if (auto points = reader.Section(document, "_pointsDataStr")) {
        snapshot.PointsData.Region = reader.Integer(*points, "Region", "PointsData");
        if (const nlohmann::json* list = reader.Array(*points, "Points", "PointsData")) {
            for (size_t i = 0; i < list->size() && !reader.Failed(); ++i) {
                const std::string at = "PointsData.Points[" + std::to_string(i) + "]";
                const auto& item = (*list)[i];
                PointData point;
                point.Region = reader.Integer(item, "Region", at);
                point.Id = reader.Integer(item, "Id", at);
                point.Level = reader.Integer(item, "Level", at);
                point.Type = static_cast<PointType>(reader.Integer(item, "Type", at));
                point.RemainingMoney = reader.Integer(item, "RemainingMoney", at);
                point.IsBought = reader.Boolean(item, "IsBought", at);
                snapshot.PointsData.Points.push_back(point);
            }
        }
    }
    if (auto flags = reader.Section(document, "_flagsDataStr")) {
        if (const nlohmann::json* list = reader.Array(*flags, "Flags", "FlagData")) {
            for (const auto& item : *list) {
                if (!item.is_number_integer()) {
                    error = "FlagData.Flags: expected whole numbers";
                    break;
                }
                snapshot.FlagData.Flags.push_back(static_cast<GameFlag>(item.get<int>()));
            }
        }
    }
    // The pose inside the camera text replaces the nested object read above.
    if (auto camera = reader.Section(document, "_cameraDataStr")) {
        snapshot.CameraData = ReadCamera(reader, *camera, "CameraData");
    }
    if (reader.Failed()) return std::nullopt;
    snapshot._gameDataStr = document["_gameDataStr"].get<std::string>();
    snapshot._pointsDataStr = document["_pointsDataStr"].get<std::string>();
    snapshot._flagsDataStr = document["_flagsDataStr"].get<std::string>();
    snapshot._cameraDataStr = document["_cameraDataStr"].get<std::string>();
    return snapshot;
}

}  // namespace fl
