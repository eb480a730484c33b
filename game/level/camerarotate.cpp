#include "game/level/camerarotate.hpp"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/level/input_axes.hpp"

namespace sb::level {

void camerarotate::describe(TypeBuilder<camerarotate>& t) {
    t.field("sensitivityY", &camerarotate::sensitivityY)
        .field("minimumY", &camerarotate::minimumY)
        .field("maximumY", &camerarotate::maximumY)
        .field("rotationY", &camerarotate::rotationY)
        .field("aimSens", &camerarotate::aimSens)
        .field("normalSens", &camerarotate::normalSens)
        .field("speed", &camerarotate::speed)
        .field("smooth", &camerarotate::smooth)
        .op("dorecoil", &camerarotate::dorecoil);
}

void camerarotate::onFrame() {
    const InputAxes& input = world().system<InputAxes>();
    sensitivityY = input.button("Aim") ? aimSens : normalSens;
    rotationY += input.axis("Mouse Y") * sensitivityY * smooth * clock().frameTime * speed;
    rotationY = std::clamp(rotationY, minimumY, maximumY);

    // The yaw is read from where the object faces, which stays exact whatever the pitch (Euler
    // angles read back from a pitched rotation can swap yaw for a half turn).
    Transform& self = transform();
    const glm::vec3 facing = self.localRotation() * glm::vec3(0, 0, 1);
    const float yaw = std::atan2(facing.x, facing.z);
    self.setLocalRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)) *
                          glm::angleAxis(glm::radians(-rotationY), glm::vec3(1, 0, 0)));
}

void camerarotate::dorecoil(float recoil) {
    rotationY += clock().frameTime * recoil * 20.0f;
}

}  // namespace sb::level
