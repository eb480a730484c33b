/*
 * Registers the shell's types in one pass. The registrars of the areas the shell builds on run
 * first: audio, interface, localisation, promotion and the settings record. The shell's own types
 * follow, one typeOf call each, and a new shell component needs its own line and include here.
 */
#include "game/shell/register_shell_types.hpp"

#include "engine/audio/sound_source.hpp"
#include "engine/ui/ui_types.hpp"

#include "game/level/game_settings.hpp"
#include "game/localisation/register_localisation_types.hpp"
#include "game/promotion/register_promotion_types.hpp"
#include "game/shell/audio_player.hpp"
#include "game/shell/fake_loading.hpp"
#include "game/shell/game_manager1.hpp"
#include "game/shell/loading_text.hpp"
#include "game/shell/main_menu_1.hpp"
#include "game/shell/main_menu_canvas.hpp"
#include "game/shell/music_senstivity_value.hpp"
#include "game/shell/music_sound_on_off.hpp"
#include "game/shell/play_fx.hpp"
#include "game/shell/play_sfx_on_start.hpp"
#include "game/shell/preloadingscene.hpp"
#include "game/shell/quit_button.hpp"
#include "game/shell/rate_us_check.hpp"
#include "game/shell/rate_us_panel.hpp"
#include "game/shell/share.hpp"
#include "game/shell/share_notice.hpp"
#include "game/shell/show_random_texts.hpp"
#include "game/shell/sound_senstivity_value.hpp"
#include "game/shell/sounds_manager_new.hpp"
#include "game/shell/sprite_switch.hpp"

namespace sb::shell {

void registerShellTypes() {
    // Fields of these types name clips and sliders; the player reads the settings record.
    registerAudioTypes();
    registerUiTypes();
    // The shell's scenes translate their texts.
    localisation::registerLocalisationTypes();
    // The menus open the link table's addresses.
    promotion::registerPromotionTypes();
    level::registerGameSettingsKind();
    // The settings kind and type both come ahead of AudioPlayer, which reads that record.
    typeOf<level::GameSettings>();
    // From here on the results of typeOf are dropped; the calls are made for the registration
    // alone.
    typeOf<AudioItem>();
    typeOf<AudioPlayer>();
    typeOf<PlaySFXOnStart>();
    typeOf<playFX>();
    typeOf<Sounds_Manager_NEW>();
    typeOf<GameManager1>();
    typeOf<music_sound_on_off>();
    typeOf<sprite_switch>();
    // Both volume slider components hold a reference to a Slider, which is why the interface types
    // are registered above.
    typeOf<music_senstivity_value>();
    typeOf<sound_senstivity_value>();
    typeOf<loading_text>();
    typeOf<preloadingscene>();
    typeOf<fake_loading>();
    typeOf<show_random_texts>();
    typeOf<main_menu_1>();
    typeOf<main_menu_canvas>();
    typeOf<rate_us_check>();
    typeOf<rate_us_panel>();
    typeOf<Share>();
    typeOf<QuitButton>();
    // Besides being named in scene data, this type is searched for at run time: ShareNotice::tell
    // looks up a notice by type.
    typeOf<ShareNotice>();
}

}  // namespace sb::shell
