#include "script/map/path_node.h"

#include <fmt/format.h>

namespace Game {

std::shared_ptr<PathNode> PathNode::Clone() const {
    auto clone = std::make_shared<PathNode>(X, Y, Status, WorldPosition);
    clone->G = G;
    clone->H = H;
    clone->Parent = Parent;
    return clone;
}

std::string PathNode::ToString() const {
    return fmt::format("PathNode:{}X{}, H:{}, G:{}, F:{}, S:{}", X, Y, H, G, F(), Status);
}

}  // namespace Game
