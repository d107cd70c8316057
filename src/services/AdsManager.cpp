#include "services/AdsManager.h"

engine::Event<>& AdsManager::OnInitComplete() {
    static engine::Event<> event;
    return event;
}
