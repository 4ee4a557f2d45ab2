/*
 * Reads the car catalogue from XML text and adds the cars to the model one at a time. LoadData
 * fetches the text, ParseVehicleCatalogue walks the root's children, and ReadVehicle and
 * ReadUpgrade build the objects. Malformed content is raised as an exception, which gains the file
 * name and a common prefix on its way out.
 */
#include <fmt/format.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Xml.h"
#include "frame/vehicle/VehicleModel.h"

// The catalogue's form: a root element of any name holding one "Vehicle" element per car, each with "Id", "Name",
// "Price", "Mass" and "UpdrageList"; each "item" of the list holds "Type", "PropertyValues" (an "item" of "data"
// numbers per property, one per level) and "PriceList" ("data" integers, one per level). Other elements are ignored.
namespace dustline {
namespace {

int Integer(const XmlNode& element) {
    if (const std::optional<int> value = ParseInt(element.text)) return *value;
    throw Error("<{}> holds \"{}\", which is no integer", element.name, element.text);
}

float Number(const XmlNode& element) {
    if (const std::optional<float> value = ParseFloat(element.text)) return *value;
    throw Error("<{}> holds \"{}\", which is no number", element.name, element.text);
}

std::shared_ptr<UpgradeVo> ReadUpgrade(const XmlNode& item) {
    auto upgrade = std::make_shared<UpgradeVo>();
    const XmlNode* type = item.Child("Type");
    upgrade->SetTypeAsString(type ? type->text : "");
    if (const XmlNode* properties = item.Child("PropertyValues")) {
        for (const XmlNode* list : properties->Children("item")) {
            // Added even when the item holds no numbers, so that a list's index stays its property
            // number: for an engine, list 0 is the drive force and list 1 the curve shape.
            PropertyListVo& values = upgrade->PropertyValues.emplace_back();
            for (const XmlNode* data : list->Children("data")) values.list.push_back(Number(*data));
        }
    }
    if (const XmlNode* prices = item.Child("PriceList")) {
        for (const XmlNode* data : prices->Children("data")) upgrade->PriceList.push_back(Integer(*data));
    }
    return upgrade;
}

std::shared_ptr<VehicleVo> ReadVehicle(const XmlNode& element) {
    // Tested first, so that stray text is quoted in the error; the message below shows a name
    // instead.
    if (element.kind == XmlNode::Kind::Text) {
        throw Error("the catalogue holds the text \"{}\" where a <Vehicle> belongs", element.text);
    }
    if (element.kind != XmlNode::Kind::Element || element.name != "Vehicle") {
        throw Error("the catalogue holds <{}> where a <Vehicle> belongs", element.name);
    }
    auto vehicle = std::make_shared<VehicleVo>();
    // An element that is absent leaves the field at its default; only one that is present but
    // malformed is an error.
    if (const XmlNode* id = element.Child("Id")) vehicle->Id = Integer(*id);
    if (const XmlNode* name = element.Child("Name")) vehicle->Name = name->text;
    if (const XmlNode* price = element.Child("Price")) vehicle->Price = Integer(*price);
    if (const XmlNode* mass = element.Child("Mass")) vehicle->Mass = Integer(*mass);
    if (const XmlNode* list = element.Child("UpdrageList")) {
        for (const XmlNode* item : list->Children("item")) vehicle->UpdrageList.push_back(ReadUpgrade(*item));
    }
    // The map points to the same objects as the list. `emplace` does not overwrite, so a second
    // table of one type is noticed here instead of being dropped silently.
    for (const std::shared_ptr<UpgradeVo>& upgrade : vehicle->UpdrageList) {
        if (!vehicle->UpdrageMap.emplace(upgrade->Type, upgrade).second) {
            throw Error("car {} has two {} tables", vehicle->Id, upgrade->TypeAsString());
        }
    }
    return vehicle;
}

}  // namespace

void ParseVehicleCatalogue(std::string_view xml, std::string_view file, IVehicleModel& model) {
    try {
        const XmlNode document = ParseXml(xml, file);
        // Child 0 is taken to be the XML declaration and child 1 the root, so a file that holds a
        // root element alone has one child and is refused.
        if (document.children.size() < 2) throw Error("{} has no catalogue after its declaration", file);
        for (const XmlNode& car : document.children[1].children) {
            try {
                model.AddVehicle(ReadVehicle(car));
            } catch (const std::exception& error) {
                // With the outer handler this gives, for example: Car Data xml Loading Problem :
                // Data/CarData.xml: <Price> holds "abc", which is no integer.
                throw Error("{}: {}", file, error.what());
            }
        }
    } catch (const std::exception& error) {
        throw Error("Car Data xml Loading Problem : {}", error.what());
    }
}

void VehicleModel::LoadData(std::string_view path) {
    const std::string id = fmt::format("Data/{}", path);
    const std::unique_ptr<std::string> text = Assets::ReadText(id);
    // Thrown outside ParseVehicleCatalogue, so it has to carry the prefix itself.
    if (!text) throw Error("Car Data xml Loading Problem : {}.xml is missing", id);
    ParseVehicleCatalogue(*text, id + ".xml", *this);
}

}  // namespace dustline
