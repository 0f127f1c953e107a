# Set-up on a fresh Debian machine, as root: `make run` starts the program, `make test` runs every test.
BUILD ?= build
PACKAGES = cmake ninja-build g++ qt6-base-dev libqt6sql6-sqlite qt6-qpa-plugins qt6-svg-dev libqt6svg6 \
           libgl-dev libgtest-dev libbenchmark-dev poppler-utils xvfb xauth imagemagick
APP_DIR ?= $(CURDIR)/$(BUILD)

.PHONY: all deps configure build run test stores clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

configure: deps
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j$$(nproc)

# The program never creates its stores; the first run makes them with the demo register.
stores: build
	@[ -f $(APP_DIR)/Data/Zelmar.dat ] || $(BUILD)/Bin/zelmarctl --app-dir $(APP_DIR) create-stores --demo

run: stores
	$(BUILD)/Bin/zelmar --app-dir $(APP_DIR)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$$(nproc) --timeout 600

clean:
	rm -rf $(BUILD)
