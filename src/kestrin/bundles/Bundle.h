#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace kestrin::bundles {

// One free special offer of the offers menu: its tile and what it gives.
class Bundle {
public:
    static constexpr std::int32_t MENU_TYPE_SPECIAL = 0;

    const std::string& id() const { return _id; }
    void setId(std::string id) { _id = std::move(id); }
    const std::string& title() const { return _title; }
    void setTitle(std::string title) { _title = std::move(title); }
    const std::string& promo() const { return _promo; }
    void setPromo(std::string promo) { _promo = std::move(promo); }
    const std::string& imageTexture() const { return _imageTexture; }
    void setImageTexture(std::string texture) { _imageTexture = std::move(texture); }
    std::int32_t menuType() const { return _menuType; }
    void setMenuType(std::int32_t menuType) { _menuType = menuType; }
    std::int32_t diamonds() const { return _diamonds; }
    void setDiamonds(std::int32_t diamonds) { _diamonds = diamonds; }
    // The offer file's list as it stands: item name, count, item name, count, ...
    const nlohmann::json& itemList() const { return _itemList; }
    void setItemList(nlohmann::json itemList) { _itemList = std::move(itemList); }

    std::string toString() const;

private:
    std::string _id;
    std::string _title;
    std::string _promo;
    std::string _imageTexture;
    std::int32_t _menuType = MENU_TYPE_SPECIAL;
    std::int32_t _diamonds = 0;
    nlohmann::json _itemList = nlohmann::json::array();
};

} // namespace kestrin::bundles
