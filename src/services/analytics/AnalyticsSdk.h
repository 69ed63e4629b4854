// The analytics SDK, as far as the game uses it. The platform supplies the implementation.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mv {

enum class ProgressionStatus { Complete, Fail };
enum class ResourceFlow { Source };

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;

    virtual void Initialize() = 0;
    virtual void SetCustomId(const std::string& userId) = 0;
    // `parts` holds one name, or three: world, difficulty and level.
    virtual void NewProgressionEvent(ProgressionStatus status, const std::vector<std::string>& parts) = 0;
    virtual void NewDesignEvent(const std::string& name, std::optional<int> value) = 0;
    virtual void NewResourceEvent(ResourceFlow flow, const std::string& currency, int amount,
                                  const std::string& itemType, const std::string& itemId) = 0;
};

}  // namespace mv
