# Set-up on a fresh Debian machine: `make run` starts the program, `make test` runs every test.
# Missing packages are installed with apt-get (as root, or through sudo otherwise).
BUILD ?= build
JOBS ?= $(shell nproc)
PACKAGES = cmake ninja-build g++ qt6-base-dev libqt6sql6-sqlite qt6-qpa-plugins qt6-svg-dev libqt6svg6 \
           libgl-dev libsqlite3-dev libgtest-dev libbenchmark-dev poppler-utils xvfb xauth imagemagick \
           postgresql libqt6sql6-psql libpq-dev \
           libxml2-utils
# Only for `make package` and `make screenshots`.
PACKAGE_TOOLS = desktop-file-utils appstream dpkg-dev fakeroot
SCREENSHOT_TOOLS = xvfb xauth x11-utils xdotool imagemagick at-spi2-core python3-pyatspi dbus-x11
APP_ID = com.zelmarsoftware.Zelmar
# Only `make fuzz` needs clang and its libFuzzer runtime.
FUZZ_PACKAGES = clang libclang-rt-14-dev
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = FuzzTableFile FuzzDateTimeText FuzzSeedRows
APP_DIR ?= $(CURDIR)/$(BUILD)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps install-missing configure build run test bench stores package screenshots clean fuzz fuzz-deps

all: build

deps:
	@$(MAKE) --no-print-directory install-missing LIST="$(PACKAGES)"

fuzz-deps:
	@$(MAKE) --no-print-directory install-missing LIST="$(FUZZ_PACKAGES)"

install-missing:
	@missing=$$(for p in $(LIST); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# The program never creates its stores; the first run makes them with the demo register.
stores: build
	@[ -f $(APP_DIR)/Data/Zelmar.dat ] || $(BUILD)/Bin/zelmarctl --app-dir $(APP_DIR) create-stores --demo

# Without a display (a bare server or container) the program runs on a virtual one.
run: stores
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  $(BUILD)/Bin/zelmar --app-dir $(APP_DIR); \
	else \
	  echo "No display: running on a virtual X display (xvfb-run)"; \
	  xvfb-run -a -s "-screen 0 1280x1024x24" $(BUILD)/Bin/zelmar --app-dir $(APP_DIR); \
	fi

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) --timeout 600

# The Google Benchmark programs (build/Bin/*Bench), run by hand; not part of `make build`.
bench: configure
	cmake --build $(BUILD) -j$(JOBS) --target benchmarks

# A Debian package (build/zelmar_VERSION_ARCH.deb): the programs in /usr/bin, the companion files
# and shipped data in /usr/share/zelmar, a menu entry. Installed, each user's stores live in
# ~/.local/share/zelmar/Data. The menu entry and the description are validated first.
package: build
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGE_TOOLS)"
	desktop-file-validate packaging/$(APP_ID).desktop
	appstreamcli validate --no-net --pedantic $(BUILD)/packaging/$(APP_ID).metainfo.xml
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/*.deb

# The user guide's pictures (companion/guide/), taken on a virtual display from the demo register.
screenshots: build
	@$(MAKE) --no-print-directory deps PACKAGES="$(SCREENSHOT_TOOLS)"
	packaging/screenshots $(BUILD) companion/guide

# Each libFuzzer target runs for FUZZ_SECONDS on its corpus in fuzz/corpus (kept in the
# repository; new inputs are added there). Not part of `make test`.
fuzz: deps fuzz-deps
	@[ -f $(FUZZ_BUILD)/build.ninja ] || cmake -S fuzz -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD) -j$(JOBS)
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p fuzz/corpus/$$t; \
	  $(FUZZ_BUILD)/$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 fuzz/corpus/$$t || exit 1; \
	done

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
