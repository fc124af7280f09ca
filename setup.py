"""Builds the Python module: `pip install --no-build-isolation .` from the checkout.

The extension is skyglean_module.cpp compiled together with the library's sources, as
CMakeLists.txt lists them for skyglean_core, and the version is the project's version
from there too, so nothing here can fall out of step with the CMake build. pybind11
and setuptools come from the system (Debian: python3-pybind11, python3-setuptools),
hence no build isolation.
"""

import re
from pathlib import Path

from pybind11.setup_helpers import ParallelCompile, Pybind11Extension, build_ext
from setuptools import setup

ROOT = Path(__file__).resolve().parent
CMAKE = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")


def project_version():
    return re.search(r"project\(skyglean\s+VERSION\s+([0-9.]+)", CMAKE).group(1)


def library_sources():
    body = re.search(r"add_library\(skyglean_core\s+STATIC\s+([^)]*)\)", CMAKE).group(1)
    return [line.split("#")[0].strip() for line in body.splitlines() if line.split("#")[0].strip()]


ParallelCompile("SKYGLEAN_BUILD_JOBS", default=0).install()

VERSION = project_version()
extension = Pybind11Extension(
    "skyglean._skyglean",
    ["python/skyglean_module.cpp", *library_sources()],
    include_dirs=[".", "include"],
    define_macros=[("SKYGLEAN_VERSION", f'"{VERSION}"')],
    cxx_std=20,
    extra_compile_args=["-O2"],
)

setup(
    name="skyglean",
    version=VERSION,
    description="Decoder for METAR and SPECI aviation routine weather reports",
    packages=["skyglean"],
    package_dir={"": "python"},
    package_data={"skyglean": ["__init__.pyi", "py.typed"]},
    ext_modules=[extension],
    cmdclass={"build_ext": build_ext},
    python_requires=">=3.9",
    zip_safe=False,
    options={"build": {"build_base": "build/setuptools"}, "egg_info": {"egg_base": "build/setuptools"}},
)
