/*
 * Downloads the promotion catalogue into lists that the displays read by entry number. Creation
 * builds the addresses, sizes the lists and then starts the downloads as separate routines, so an
 * entry can have its link before its image or the other way round. The image addresses are working
 * strings: reassign_string() sets them to a folder, and a number with ".jpg" is appended before a
 * fetch. The counters and current image numbers are shared by the whole process, while the lists
 * belong to the component.
 */
#include "game/promotion/get_data_from_server.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/net/http_client.hpp"

#include "game/names/tags.hpp"
#include "game/promotion/catalogue_text.hpp"
#include "game/promotion/country_lookup.hpp"
#include "game/promotion/downloaded_sprite.hpp"
#include "game/promotion/promotion_accounts.hpp"

namespace sb::promotion {

namespace {
constexpr const char* kModule = "PROMOTION";

// Bounds-checked reading in which element 0 also counts as outside, because entries are numbered
// from 1. In a list of 5 elements, 4 is the highest valid number, and both 0 and 5 give T{}.
template <class T>
T entry(const std::vector<T>& list, int k) {
    return k >= 1 && k < static_cast<int>(list.size()) ? list[static_cast<size_t>(k)] : T{};
}
}  // namespace

void Get_Data_From_Server::describe(TypeBuilder<Get_Data_From_Server>& t) {
    t.field("screen_type_is", &Get_Data_From_Server::screen_type_is)
        .field("top_new_games_links", &Get_Data_From_Server::top_new_games_links)
        .field("account_nature_is", &Get_Data_From_Server::account_nature_is)
        .field("dummy_inst_var", &Get_Data_From_Server::dummy_inst_var)
        .field("how_many_inst_games_have_to_fetch", &Get_Data_From_Server::how_many_inst_games_have_to_fetch)
        .field("total_inst_ads", &Get_Data_From_Server::total_inst_ads)
        .field("inst_images_account_string", &Get_Data_From_Server::inst_images_account_string)
        .field("inst_links", &Get_Data_From_Server::inst_links)
        .field("inst_links_account_string", &Get_Data_From_Server::inst_links_account_string)
        .field("account_is", &Get_Data_From_Server::account_is)
        .field("total_native_ads", &Get_Data_From_Server::total_native_ads)
        .field("native_links", &Get_Data_From_Server::native_links)
        .field("native_names", &Get_Data_From_Server::native_names)
        .field("native_links_account_string", &Get_Data_From_Server::native_links_account_string)
        .field("native_images_account_string", &Get_Data_From_Server::native_images_account_string)
        .field("account_name_is", &Get_Data_From_Server::account_name_is)
        .op("check_more_inst_images", &Get_Data_From_Server::check_more_inst_images)
        .op("reassign_string", &Get_Data_From_Server::reassign_string);
}

Get_Data_From_Server* Get_Data_From_Server::find(World& world) {
    SceneObject* ads = world.findWithTag(tags::ads_obj);
    return ads ? ads->getComponent<Get_Data_From_Server>() : nullptr;
}

std::string Get_Data_From_Server::interstitialFolder() const {
    const std::string base = serverBase(world(), account_nature_is == account_type::global_account);
    return base + (screen_type_is == screen_type::potrait ? "/potrait/inst/" : "/inst/");
}

void Get_Data_From_Server::reassign_string() {
    // The interstitial addresses do not depend on account_is, so they are set before the account
    // is checked.
    inst_images_account_string = interstitialFolder();
    inst_links_account_string = inst_images_account_string + "inst_links.html";
    if (account_is < 0 || account_is >= kCatalogueAccounts) return;
    const std::optional<std::string> code = accountCode(world(), "promotion_accounts", account_is);
    if (!code) return;
    // The server follows from the account's number here, whereas interstitialFolder() goes by
    // account_nature_is. The closing slash lets a file name be appended directly.
    const std::string folder =
        serverBase(world(), account_is >= kFirstGlobalCatalogueAccount) + "/" + *code + "/native/";
    account_name_is = *code;
    native_links_account_string = folder + "native_links_" + *code + ".html";
    native_images_account_string = folder;
}

void Get_Data_From_Server::onCreate() {
    object().setTag(tags::ads_obj);
    // Has to run before the image numbers are appended and the fetches start, since both use the
    // addresses built here.
    reassign_string();
    if (!object().parent()) world().keepAcrossLoads(object());

    // One element more than the count, as element 0 stays unused: 5 native ads need 6 elements. A
    // negative count is treated as 0 and gives a single element.
    const auto size = [](int n) { return static_cast<size_t>(std::max(n, 0) + 1); };
    top_new_games_links.assign(size(total_inst_ads), {});
    Inst_images.assign(size(how_many_inst_games_have_to_fetch), {});
    inst_links.assign(size(how_many_inst_games_have_to_fetch), {});
    native_links.assign(size(total_native_ads), {});
    native_names.assign(size(total_native_ads), {});
    native_images.assign(size(total_native_ads), {});

    startRoutine("country", lookUpCountry(world()));
    startRoutine("native_list", fetchNativeList());
    startRoutine("top_new_games", fetchTopNewGames());

    *inst_random_no = Random::range(1, total_inst_ads + 1);
    // A draw of 3 makes the address end in "/inst/3.jpg". fetchInstLinks() starts from the same
    // number, so the first link belongs to the first image requested.
    inst_images_account_string += std::to_string(*inst_random_no) + ".jpg";
    startRoutine("inst_links", fetchInstLinks());
    startRoutine("inst_image", fetchInstImage());

    *native_random_no = 1;
    native_images_account_string += "1.jpg";
    startRoutine("native_images", fetchNativeImages());
}

// The result comes back through pieces and arrived, which live in the awaiting routine and so
// outlast the wait. A caller must test arrived before using pieces, as it turns true only once the
// list has been split. The address is taken by value, so a change to the member during the wait
// does not affect the request.
Routine Get_Data_From_Server::fetchList(std::string address, const char* separators, const char* what,
                                        std::vector<std::string>& pieces, bool& arrived) {
    const HttpTextResult list = co_await world().system<HttpClient>().getText(address);
    if (!list.ok()) {
        Log::info(kModule, std::string("the ") + what + " did not arrive: " + list.error);
        co_return;
    }
    if (const std::string why = whyListIsRefused(list.text); !why.empty()) {
        Log::warning(kModule, std::string("the ") + what + " from " + address + " is refused: " + why);
        co_return;
    }
    pieces = splitPieces(list.text, separators);
    arrived = true;
}

// The list holds all links first and then all names. With 5 native ads, pieces 0 to 4 are the
// links of entries 1 to 5, and pieces 5 to 9 are their names.
Routine Get_Data_From_Server::fetchNativeList() {
    std::vector<std::string> pieces;
    bool arrived = false;
    co_await fetchList(native_links_account_string, ",\n", "native list", pieces, arrived);
    if (!arrived) co_return;
    const int count = static_cast<int>(pieces.size());
    for (int k = 1; k <= total_native_ads && k <= count; ++k)
        native_links[static_cast<size_t>(k)] = pieces[static_cast<size_t>(k - 1)];
    if (count < total_native_ads) co_return;
    // A list that ends early names only the first entries: 7 pieces give names to entries 1 and 2,
    // and the others keep what they had.
    for (int k = 1; k <= total_native_ads && total_native_ads + k <= count; ++k)
        native_names[static_cast<size_t>(k)] = pieces[static_cast<size_t>(total_native_ads + k - 1)];
}

Routine Get_Data_From_Server::fetchTopNewGames() {
    std::vector<std::string> pieces;
    bool arrived = false;
    co_await fetchList(inst_links_account_string, ",", "top-new-games list", pieces, arrived);
    if (!arrived) co_return;
    for (int k = 1; k <= total_inst_ads && k <= static_cast<int>(pieces.size()); ++k)
        top_new_games_links[static_cast<size_t>(k)] = pieces[static_cast<size_t>(k - 1)];
}

Routine Get_Data_From_Server::fetchInstLinks() {
    // The links start with the game whose image is fetched first, drawn before the list arrives.
    int piece = *inst_random_no;
    std::vector<std::string> pieces;
    bool arrived = false;
    co_await fetchList(inst_links_account_string, ",\n", "interstitial list", pieces, arrived);
    if (!arrived) co_return;
    // Takes consecutive links and wraps after the last ad. With 8 ads, 4 to fetch and a start at
    // 7, entries 1 to 4 receive the links of games 7, 8, 1 and 2.
    while (dummy_inst_var < how_many_inst_games_have_to_fetch) {
        // A list shorter than total_inst_ads ends the filling here instead of being read past its
        // end.
        if (piece < 1 || piece > static_cast<int>(pieces.size())) break;
        ++dummy_inst_var;
        inst_links[static_cast<size_t>(dummy_inst_var)] = pieces[static_cast<size_t>(piece - 1)];
        piece = piece >= total_inst_ads ? 1 : piece + 1;
    }
}

Routine Get_Data_From_Server::fetchInstImage() {
    // The copy keeps this request's address fixed, because check_more_inst_images() may rewrite
    // the member while the answer is awaited.
    const std::string address = inst_images_account_string;
    const HttpImageResult image = co_await world().system<HttpClient>().getImage(address);
    if (!image.ok()) {
        Log::warning(kModule, "interstitial image: " + image.error);
        co_return;
    }
    std::string why;
    Asset<Sprite> sprite = spriteOfDownload(world(), image.image, why);
    if (!sprite) {
        Log::warning(kModule, "interstitial image refused: " + why);
        co_return;
    }
    // Tested again after the wait, since another fetch may have filled the last place meanwhile.
    // The counter moves only for a usable image, so a failed download takes no number and the
    // increment stays within the list.
    if (*inst_counter >= how_many_inst_games_have_to_fetch) co_return;
    ++*inst_counter;
    Inst_images[static_cast<size_t>(*inst_counter)] = std::move(sprite);
}

// The requests run strictly one after another because they share one address string and one
// current number. Both are advanced only after the previous answer has been dealt with.
Routine Get_Data_From_Server::fetchNativeImages() {
    for (int request = 1; request <= total_native_ads; ++request) {
        const HttpImageResult image =
            co_await world().system<HttpClient>().getImage(native_images_account_string);
        if (image.ok()) {
            std::string why;
            if (Asset<Sprite> sprite = spriteOfDownload(world(), image.image, why)) {
                // A native image goes to the element of its own number, not to the next free one.
                // If image 2 fails, element 2 stays as it was and image 3 still lines up with link
                // 3 and name 3.
                if (*native_random_no >= 1 && *native_random_no <= total_native_ads)
                    native_images[static_cast<size_t>(*native_random_no)] = std::move(sprite);
                ++*native_counter;
            } else {
                Log::warning(kModule, "native image refused: " + why);
            }
        } else {
            Log::warning(kModule, "native image: " + image.error);
        }
        // Leaves the number at the last image requested: starting from 1, five requests end at 5.
        if (request == total_native_ads) break;
        // Puts the folder back before the next number is appended; otherwise the address would
        // grow to "1.jpg2.jpg".
        reassign_string();
        *native_random_no = *native_random_no >= total_native_ads ? 1 : *native_random_no + 1;
        native_images_account_string += std::to_string(*native_random_no) + ".jpg";
    }
}

std::string Get_Data_From_Server::get_inst_link(int k) const {
    return entry(inst_links, k);
}

Asset<Sprite> Get_Data_From_Server::get_inst_image(int k) const {
    return entry(Inst_images, k);
}

// Draws from 1 to total_inst_ads; an entry whose link has not arrived gives an empty string.
std::string Get_Data_From_Server::get_me_random_inst_link() const {
    return entry(top_new_games_links, Random::range(1, total_inst_ads + 1));
}

// Requests the next image in the same wrapping order that fetchInstLinks() uses for the links:
// with 8 ads, 8 is followed by 1.
void Get_Data_From_Server::check_more_inst_images() {
    reassign_string();
    // Once enough images are stored, the shared number stays where it is and no request starts.
    if (*inst_counter >= how_many_inst_games_have_to_fetch) return;
    *inst_random_no = *inst_random_no >= total_inst_ads ? 1 : *inst_random_no + 1;
    inst_images_account_string += std::to_string(*inst_random_no) + ".jpg";
    startRoutine(fetchInstImage());
}

}  // namespace sb::promotion
