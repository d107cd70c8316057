#include "platform/cloud/CloudServices.h"

#include "platform/cloud/MainThreadQueue.h"

void CloudServices::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onResult) {
    MainThreadQueue::Attach();
    MainThreadQueue::Post([onResult = std::move(onResult)] {
        if (onResult) {
            onResult(DependencyStatus::kAvailable);
        }
    });
}

std::string CloudServices::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::kAvailable: return "Available";
        case DependencyStatus::kUnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::kUnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::kUnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}
