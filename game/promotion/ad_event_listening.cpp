/*
 * Tracks the listener ids issued by one advertising service, so that stop can give back what
 * listen took.
 */
#include "game/promotion/ad_event_listening.hpp"

namespace sb::promotion {

void AdEventListening::listen(World& world, AdEvent event, std::function<void()> listener) {
    AdService& service = world.system<Advertising>().service();
    // Ids mean something only to their issuer, so those of a replaced service are dropped.
    if (service_ != &service) ids_.clear();
    service_ = &service;
    ids_.push_back(service.listen(event, std::move(listener)));
}

void AdEventListening::stop(World& world) {
    AdService& service = world.system<Advertising>().service();
    if (service_ == &service)
        for (int id : ids_) service.unlisten(id);
    ids_.clear();
    service_ = nullptr;
}

}  // namespace sb::promotion
